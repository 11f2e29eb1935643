#include "frontend/title.h"

#include <cstdint>
#include <string>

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

struct TitleWindow {
    Gadget window, canvas, timer, prompt;
    Gadget screen, controls, design, peaks, save, play, quit;
    Gadget notice, noticeOk;
};

std::string& PendingNotice() {
    static std::string text;
    return text;
}

void OpenNotice(TitleWindow& t) {
    if (PendingNotice().empty()) return;
    const int desktopW = GadgetWidth(Desktop());
    const int desktopH = GadgetHeight(Desktop());
    t.notice = CreateWindow("", (desktopW - kNoticeWidth) / 2, (desktopH - kNoticeHeight) / 2,
                            kNoticeWidth, kNoticeHeight, kWindowTitleBar);
    const int clientH = kNoticeHeight - kTitleBarHeight;
    const Gadget text = CreateLabel(PendingNotice(), 20, 12, kNoticeWidth - 40, clientH - 70,
                                    t.notice, kLabelCentre);
    SetGadgetFont(text, LookupGuiFont(FontType::SansSerif, 18));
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
