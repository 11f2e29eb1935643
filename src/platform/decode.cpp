/*
 * Turns PNG, JPEG and PCM WAV bytes held in memory into a Pixmap or a SoundData. Each picture
 * decoder fills a job struct with the input span, a pointer to the caller's Pixmap and room for a
 * message, then hands it to a Run function that drives the library. On failure the job's message
 * gets the format's name in front and goes to the caller's error string. DecodePicture picks PNG
 * or JPEG from the leading bytes. The WAV reader walks the RIFF chunks itself and checks the
 * bounds before every read.
 */
#include "platform/decode.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// libpng and libjpeg report errors by longjmp. Each decoder therefore runs the
// library in a function whose frame holds no object with a destructor; the
// pixels and messages live in the caller's frame, so an error jumps over
// nothing that needs cleaning up.

namespace {

// Larger pictures than this are taken as a corrupt header rather than allocated.
constexpr std::size_t kMaxPixels = std::size_t{1} << 26;

// A null pointer means the caller wants no message, so the message is dropped.
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// ---- PNG --------------------------------------------------------------------

struct PngJob {
    std::span<const std::uint8_t> bytes;
    // How many bytes of `bytes` PngReadBytes has already handed to libpng.
    std::size_t position = 0;
    std::string message;
    // Row pointers into out's pixels, kept in the job so that no vector lives in RunPng's frame
    // across a longjmp.
    std::vector<png_bytep> rows;
    Pixmap* out = nullptr;
};

// libpng's read callback copies the next count bytes from the span. The check subtracts position
// before comparing, so it cannot wrap. For example, 100 bytes at position 96 with count 8 leaves 4
// < 8, and png_error ends the decode through PngFail.
void PngReadBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    if (job->bytes.size() - job->position < count) png_error(png, "the file ends early");
    std::memcpy(into, job->bytes.data() + job->position, count);
    job->position += count;
}

// The error callback keeps libpng's text in the job, then jumps back to the setjmp in RunPng,
// which frees the structs and returns false.
[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
    static_cast<PngJob*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

// Warnings are discarded; only errors stop a PNG decode.
void PngIgnoreWarning(png_structp, png_const_charp) {}

// Decodes job.bytes into *job.out and returns false with job.message set on failure. Before the
// setjmp the message is set directly; after it, every error arrives through PngFail.
bool RunPng(PngJob& job) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, PngFail, PngIgnoreWarning);
    if (!png) {
        job.message = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        job.message = "out of memory";
        return false;
    }
    // Every png_error from here on lands at this point, and both structs exist by then, so both
    // are freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &job, PngReadBytes);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // Decided before the transforms are set. Expansion later turns tRNS into a real alpha channel,
    // so either source gives RGBA.
    const bool alpha =
        (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Checked before anything is allocated. width is widened to size_t before multiplying, so the
    // product cannot wrap in 32 bits.
    if (std::size_t{width} * height > kMaxPixels) png_error(png, "the picture is too large");

    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    // Grey, with or without alpha, is widened to three colour channels, so every output is RGB8 or
    // RGBA8.
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Applies the transforms, so rowbytes below describes the converted rows.
    png_read_update_info(png, info);

    Pixmap& out = *job.out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.format = alpha ? PixelFormat::RGBA8 : PixelFormat::RGB8;
    // If the converted row length differed from the Pixmap's pitch, libpng would write rows of the
    // wrong length into pixels; the decode fails instead.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(out.Pitch())) {
        png_error(png, "unexpected row layout after conversion");
    }
    out.pixels.resize(static_cast<std::size_t>(out.Pitch()) * height);
    job.rows.resize(height);
    // One pointer per output row, into out.pixels, so libpng writes straight into the picture.
    for (png_uint_32 y = 0; y < height; ++y) job.rows[y] = out.Row(static_cast<int>(y));
    png_read_image(png, job.rows.data());
    // Reads the chunks after the image data; an error there still fails the decode.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- JPEG -------------------------------------------------------------------

struct JpegErrors {
    // Comes first, so that cinfo->err, which points at it, can be cast back to the whole
    // JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Set by JpegMessage on the first warning; RunJpeg then reports failure even though decoding
    // finished.
    bool warned;
};

// libjpeg's error_exit formats the message into the job, then jumps to RunJpeg's setjmp instead of
// returning.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg only warns about damaged data (a truncated file decodes as grey),
// but a damaged picture is a defect we want reported, so the first warning
// turns into the decoder's failure once decoding has finished.
void JpegMessage(j_common_ptr cinfo, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    // A negative level is a warning, and only the first one's text is kept. Trace messages (level
    // >= 0) are ignored.
    if (level < 0 && !errors->warned) {
        (*cinfo->err->format_message)(cinfo, errors->message);
        errors->warned = true;
    }
}

// Holds the jmp_buf, the message buffer and the decompressor together. DecodeJPEG allocates it on
// the heap with make_unique.
struct JpegJob {
    std::span<const std::uint8_t> bytes;
    JpegErrors errors;
    jpeg_decompress_struct cinfo;
    Pixmap* out = nullptr;
};

bool RunJpeg(JpegJob& job) {
    // The error manager is installed before jpeg_create_decompress, so that errors from creation
    // already reach JpegFail.
    job.cinfo.err = jpeg_std_error(&job.errors.manager);
    job.errors.manager.error_exit = JpegFail;
    job.errors.manager.emit_message = JpegMessage;
    job.errors.warned = false;
    job.errors.message[0] = '\0';
    // Fatal errors from every later libjpeg call land here.
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    jpeg_create_decompress(&job.cinfo);
    jpeg_mem_src(&job.cinfo, job.bytes.data(), static_cast<unsigned long>(job.bytes.size()));
    jpeg_read_header(&job.cinfo, TRUE);
    // Sources in any other colour space are refused, and the message gives that space's number.
    if (job.cinfo.jpeg_color_space != JCS_GRAYSCALE && job.cinfo.jpeg_color_space != JCS_YCbCr &&
        job.cinfo.jpeg_color_space != JCS_RGB) {
        std::snprintf(job.errors.message, sizeof job.errors.message,
                      "unsupported colour space %d (only grey and RGB)",
                      static_cast<int>(job.cinfo.jpeg_color_space));
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    // Checked against the header's size before jpeg_start_decompress allocates anything.
    if (std::size_t{job.cinfo.image_width} * job.cinfo.image_height > kMaxPixels) {
        std::snprintf(job.errors.message, sizeof job.errors.message, "the picture is too large");
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    // Grey sources are expanded to RGB as well, matching the RGB8 format set below.
    job.cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job.cinfo);

    Pixmap& out = *job.out;
    out.width = static_cast<int>(job.cinfo.output_width);
    out.height = static_cast<int>(job.cinfo.output_height);
    out.format = PixelFormat::RGB8;
    out.pixels.resize(static_cast<std::size_t>(out.Pitch()) * job.cinfo.output_height);
    // Reads one scanline per call straight into its row of the Pixmap; output_scanline advances
    // with each call.
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW row = out.Row(static_cast<int>(job.cinfo.output_scanline));
        jpeg_read_scanlines(&job.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&job.cinfo);
    jpeg_destroy_decompress(&job.cinfo);
    // A warning, such as a truncated file, fails the otherwise finished decode and uses the
    // warning's text as the message.
    return !job.errors.warned;
}

// ---- WAV --------------------------------------------------------------------

std::uint32_t Le32(const std::uint8_t* p) {
    // Reads little-endian. The top byte is widened to uint32_t before its shift, so a value of 128
    // or more cannot shift into an int's sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Compares exactly four bytes; tags carry no terminator in the file.
bool IsTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

}  // namespace

std::optional<Pixmap> DecodePNG(std::span<const std::uint8_t> bytes, std::string* error) {
    // The signature is checked before libpng runs, so non-PNG input gets a plain message.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        SetError(error, "PNG: not a PNG file");
        return std::nullopt;
    }
    Pixmap picture;
    PngJob job;
    job.bytes = bytes;
    job.out = &picture;
    if (!RunPng(job)) {
        SetError(error, "PNG: " + job.message);
        return std::nullopt;
    }
    return picture;
}

// No signature check here; libjpeg's header reading reports input that is not a JPEG.
std::optional<Pixmap> DecodeJPEG(std::span<const std::uint8_t> bytes, std::string* error) {
    Pixmap picture;
    auto job = std::make_unique<JpegJob>();
    job->bytes = bytes;
    job->out = &picture;
    if (!RunJpeg(*job)) {
        SetError(error, std::string("JPEG: ") + job->errors.message);
        return std::nullopt;
    }
    return picture;
}

std::optional<Pixmap> DecodePicture(std::span<const std::uint8_t> bytes, std::string* error) {
    // The 8-byte PNG signature is tried first, then the JPEG start-of-image marker FF D8 followed
    // by FF. Anything else, including input shorter than three bytes, is refused.
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePNG(bytes, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return DecodeJPEG(bytes, error);
    }
    SetError(error, "neither a PNG nor a JPEG picture");
    return std::nullopt;
}

std::optional<SoundData> DecodeWAV(std::span<const std::uint8_t> bytes, std::string* error) {
    // Returns nullopt, which converts to the empty optional<SoundData> at each return.
    auto fail = [error](const std::string& message) {
        SetError(error, "WAV: " + message);
        return std::nullopt;
    };
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || !IsTag(data, "RIFF") || !IsTag(data + 8, "WAVE")) {
        return fail("not a RIFF WAVE file");
    }
    // The format chunk comes directly after the header; later chunks up to
    // the samples are skipped, and nothing after the samples is read.
    std::size_t at = 12;
    if (size - at < 8 || !IsTag(data + at, "fmt "))
        return fail("no \"fmt \" chunk after the header");
    const std::uint32_t fmtSize = Le32(data + at + 4);
    // The body must hold at least 16 bytes, because the reads below reach to body offset 16. The
    // length check subtracts rather than adds, so a huge fmtSize cannot wrap.
    if (fmtSize < 16 || size - at - 8 < fmtSize) return fail("the \"fmt \" chunk is cut short");
    const std::uint16_t formatTag = Le16(data + at + 8);
    const int channels = Le16(data + at + 10);
    const std::uint32_t rate = Le32(data + at + 12);
    // Bits per sample sit at body offset 14. The byte rate and block alignment before them are not
    // read.
    const int bits = Le16(data + at + 22);
    if (formatTag != 1) return fail("format tag " + std::to_string(formatTag) + " is not PCM");
    if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2)) {
        return fail("unsupported layout: " + std::to_string(bits) + " bits, " +
                    std::to_string(channels) + " channels");
    }
    if (rate == 0 || rate > 1'000'000) return fail("sample rate " + std::to_string(rate));
    // Chunks are padded to an even length: a 17-byte fmt body moves at by 8 + 17 + 1 = 26.
    at += 8 + fmtSize + (fmtSize & 1);

    while (true) {
        // at >= size is tested first, so size - at cannot wrap.
        if (at >= size || size - at < 8) return fail("no \"data\" chunk");
        const std::uint32_t chunkSize = Le32(data + at + 4);
        if (IsTag(data + at, "data")) {
            if (size - at - 8 < chunkSize)
                return fail("the \"data\" chunk runs past the end of the file");
            SoundData sound;
            sound.rate = static_cast<int>(rate);
            sound.channels = channels;
            sound.bitsPerSample = bits;
            // Always 1, 2 or 4 bytes after the checks above, so the modulo below never divides by
            // zero.
            const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
            // A trailing partial frame is dropped. A 10-byte chunk of 16-bit stereo (4-byte
            // frames) keeps 8 bytes.
            const std::size_t usable = chunkSize - chunkSize % frameBytes;
            sound.samples.assign(data + at + 8, data + at + 8 + usable);
            return sound;
        }
        // An unknown chunk is passed over as header, body and pad byte. A skip that runs past the
        // end means no data chunk was found.
        const std::size_t skip = std::size_t{8} + chunkSize + (chunkSize & 1);
        if (size - at < skip) return fail("no \"data\" chunk");
        at += skip;
    }
}
