#include "frontend/title.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/images.h"
#include "core/state.h"
#include "frontend/prefs.h"
#include "frontend/title_preview.h"
#include "platform/display.h"
#include "platform/toolkit.h"

namespace {

constexpr int kWidth = 1000;   // outer size, title bar included
constexpr int kHeight = 576;
constexpr double kRepaintHz = 30;

// The slot buttons stand on one row 100 pixels above the window's bottom
// edge, 138 pixels apart; QUIT stands 58 pixels above PLAY.
constexpr int kSlotY = kHeight - 100;
constexpr int kSlotW = 105;
constexpr int kSlotH = 40;
constexpr int SlotX(int slot) { return 30 + 138 * slot; }

constexpr const char* kPromptBlank = "   ";
constexpr const char* kPromptSave = " ? ";

// The message window over the title window: outer size, title bar included.
constexpr int kNoticeWidth = 480;
constexpr int kNoticeHeight = 190;
// Lines of a message shown at the most.
constexpr std::size_t kMostNoticeLines = 12;

struct TitleWindow {
    Gadget window, canvas, timer, prompt;
    Gadget screen, controls, design, peaks, save, play, quit;
    Gadget notice, noticeOk;
};

std::string& PendingNotice() {
    static std::string text;
    return text;
}

// The message's own lines, each broken where it is too wide: at a space,
// after a slash, or else between two characters. A path has no spaces, and
// the label would otherwise show only its middle, cut at both ends. A message
// still too long keeps its first and last lines around an ellipsis, so a
// path's start and its file name stay readable.
std::vector<std::string> NoticeLines(std::string_view message, GuiFont font, int width) {
    std::vector<std::string> lines;
    auto fits = [&](std::string_view text) { return TextWidth(font, text) <= width; };
    // The next break opportunity after `from`: past a space or a slash, or
    // the end.
    auto nextBreak = [](std::string_view text, std::size_t from) {
        const std::size_t at = text.find_first_of(" /", from);
        return at == std::string_view::npos ? text.size() : at + 1;
    };
    // The longest start of `text` that fits, whole characters of UTF-8, and
    // never nothing.
    auto longestFit = [&](std::string_view text) {
        std::size_t end = 0;
        for (std::size_t next = 1; next <= text.size(); ++next) {
            if (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
                continue;
            }
            if (end > 0 && !fits(text.substr(0, next))) break;
            end = next;
        }
        return end;
    };
    std::size_t start = 0;
    while (start <= message.size()) {
        const std::size_t newline = std::min(message.find('\n', start), message.size());
        std::string_view rest = message.substr(start, newline - start);
        do {
            std::size_t take = 0;
            while (take < rest.size()) {
                const std::size_t next = nextBreak(rest, take);
                if (take > 0 && !fits(rest.substr(0, next))) break;
                take = next;
            }
            if (!fits(rest.substr(0, take))) take = longestFit(rest);
            std::string_view line = rest.substr(0, take);
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
            lines.emplace_back(line);
            rest.remove_prefix(take);
        } while (!rest.empty());
        start = newline + 1;
    }
    if (lines.size() > kMostNoticeLines) {
        const std::size_t tail = kMostNoticeLines / 2;
        const std::size_t head = kMostNoticeLines - tail - 1;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(head),
                    lines.end() - static_cast<std::ptrdiff_t>(tail));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(head), "\u2026");
    }
    return lines;
}

void OpenNotice(TitleWindow& t) {
    if (PendingNotice().empty()) return;
    const GuiFont font = LookupGuiFont(FontType::SansSerif, 18);
    const int labelW = kNoticeWidth - 40;
    // A little short of the label's width, so the label's own wrapping, which
    // may measure a pixel differently, never breaks a line again.
    const std::vector<std::string> lines = NoticeLines(PendingNotice(), font, labelW - 8);
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    // The window grows downward for a message of more lines than it holds.
    const int clientH = std::max(kNoticeHeight - kTitleBarHeight,
                                 static_cast<int>(lines.size()) * LineHeight(font) + 8 + 70);
    const int noticeH = clientH + kTitleBarHeight;
    const int desktopW = GadgetWidth(Desktop());
    const int desktopH = GadgetHeight(Desktop());
    t.notice = CreateWindow("", (desktopW - kNoticeWidth) / 2, (desktopH - noticeH) / 2,
                            kNoticeWidth, noticeH, kWindowTitleBar);
    const Gadget label = CreateLabel(text, 20, 12, labelW, clientH - 70, t.notice, kLabelCentre);
    SetGadgetFont(label, font);
    t.noticeOk = CreateButton("OK", kNoticeWidth - 100, clientH - 52, 80, 40, t.notice, kButtonOK);
    PendingNotice().clear();
    ActivateGadget(t.notice);
}

std::string SaveFailedText() {
    const std::string file = SavedSettingsFile();
    if (file.empty()) {
        return "Your settings could not be saved: there is no home folder to keep them in.";
    }
    return "Your settings could not be saved to\n" + file;
}

void CloseNotice(TitleWindow& t) {
    FreeGadget(t.notice);
    t.notice = t.noticeOk = Gadget{};
    ActivateGadget(t.window);
}

TitleWindow Open() {
    TitleWindow t;
    const int desktopW = GadgetWidth(Desktop());
    const int desktopH = GadgetHeight(Desktop());
    t.window = CreateWindow("BREZLIN", (desktopW - kWidth) / 2, (desktopH - kHeight) / 2, kWidth,
                            kHeight, kWindowTitleBar);
    SetGadgetColor(t.window, 0, 0, 0);

    const Gadget picture = CreatePanel(250, 0, 500, 200, t.window);
    if (Title) SetPanelPixmap(picture, *Title);

    ShowMouse();
    t.canvas = CreateCanvas(0, 200, 512, 256, t.window);
    t.timer = CreateTimer(kRepaintHz);

    t.prompt = CreateLabel(kPromptBlank, 720, 435, 100, 36, t.window, kLabelCentre);
    SetGadgetTextColor(t.prompt, 255, 255, 0);
    SetGadgetFont(t.prompt, LookupGuiFont(FontType::SansSerif, 24));

    auto slot = [&](const char* text, int x, int y, int r, int g, int b) {
        const Gadget button = CreateButton(text, x, y, kSlotW, kSlotH, t.window, kButtonPush);
        SetGadgetColor(button, r, g, b);
        return button;
    };
    t.screen = slot("Screen", SlotX(0), kSlotY, 160, 140, 0);
    t.controls = slot("Controls", SlotX(1), kSlotY, 160, 140, 0);
    t.design = slot("Design", SlotX(2), kSlotY, 160, 140, 0);
    t.peaks = slot("Peaks", SlotX(3), kSlotY, 160, 140, 0);
    t.save = slot("SAVE", SlotX(5), kSlotY, 160, 140, 0);
    t.play = CreateButton("PLAY", SlotX(6), kSlotY, kSlotW, kSlotH, t.window, kButtonOK);
    SetGadgetColor(t.play, 60, 200, 60);
    // The green of 600 is out of range on purpose; the toolkit shows 255.
    t.quit = slot("QUIT", SlotX(6), kSlotY - 58, 200, 600, 60);
    SetGadgetTextColor(t.quit, 180, 0, 0);

    if (QUITS == 1) {
        SetGadgetText(t.prompt, kPromptSave);
    } else {
        HideGadget(t.quit);
        DisableGadget(t.save);
    }

    const GuiFont small = LookupGuiFont(FontType::SansSerif, 19, kFontBold);
    const GuiFont large = LookupGuiFont(FontType::SansSerif, 20, kFontBold);
    for (Gadget g : {t.screen, t.controls, t.design, t.peaks}) SetGadgetFont(g, small);
    for (Gadget g : {t.save, t.play, t.quit}) SetGadgetFont(g, large);

    ActivateGadget(t.window);
    return t;
}

// Every hand-over stops the repaint timer and frees the window before the
// next screen opens, so reopening the title window never piles up timers.
Screen HandOver(const TitleWindow& t, Screen next) {
    StopTimer(t.timer);
    if (t.notice) FreeGadget(t.notice);
    FreeGadget(t.window);
    return next;
}

}  // namespace

Screen TitleChoices() {
    std::uint8_t propellerFrame = 0;
    Count = 0;
    TitleWindow t = Open();
    OpenNotice(t);

    for (;;) {
        switch (WaitEvent()) {
            case EventKind::GadgetAction: {
                const Gadget source = EventSource();
                if (source == t.noticeOk) CloseNotice(t);
                if (source == t.screen) return HandOver(t, Screen::Resolution);
                if (source == t.controls) return HandOver(t, Screen::Sensitivity);
                if (source == t.design) return HandOver(t, Screen::Designer);
                if (source == t.peaks) return HandOver(t, Screen::Peaks);
                if (source == t.save) {
                    if (WritBZprefs()) {
                        SetGadgetText(t.prompt, kPromptBlank);
                    } else {
                        // The prompt stays: the settings are still unsaved.
                        if (t.notice) CloseNotice(t);
                        NoteOnTitleWindow(SaveFailedText());
                        OpenNotice(t);
                    }
                }
                if (source == t.play) {
                    const Screen next = HandOver(t, Screen::Flight);
                    // A first flight starts its frame count afresh; after a
                    // return, the preview's paints since this opening count.
                    if (QUITS == 0) Count = 0;
                    QUITS = 0;
                    return next;
                }
                if (source == t.quit) return HandOver(t, Screen::ShutDown);
                break;
            }
            case EventKind::TimerTick:
                if (EventSource() == t.timer) RedrawGadget(t.canvas);
                break;
            case EventKind::GadgetPaint:
                if (EventSource() == t.canvas) PaintTitlePreview(t.canvas, propellerFrame);
                break;
            case EventKind::WindowClose:
                // The message window's close box only closes the message.
                if (t.notice && EventSource() == t.notice) {
                    CloseNotice(t);
                    break;
                }
                return HandOver(t, Screen::ShutDown);
            case EventKind::AppTerminate:
                // Shut-down ends the process; freeing first keeps the toolkit
                // tidy for whoever inspects it before the end.
                return HandOver(t, Screen::ShutDown);
            default:
                break;
        }
    }
}

void NoteOnTitleWindow(std::string_view message) {
    PendingNotice() = message;
}
