/*
 * Decodes PNG and JPEG files into RGBA pixels and encodes them again, through libpng's simplified
 * interface and libjpeg. Pixels are stored with the bottom row first, while both formats start at
 * the top, so reading and writing flip the rows. Decoders check the size in the header before
 * allocating pixels. A libjpeg error jumps back into ReadJpeg or WriteJpeg, whose caller then
 * destroys the codec. Failure gives an empty optional or empty bytes.
 */
#include "engine/resources/image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <jerror.h>
#include <png.h>

namespace Engine {
namespace {

static_assert(sizeof(Color32) == 4, "the codecs read and write pixels as RGBA bytes");

/// A progressive file with thousands of tiny scans would keep the decoder busy for minutes.
constexpr int MAX_JPEG_SCANS = 200;

bool IsAcceptableSize(std::size_t width, std::size_t height) {
    return width > 0 && height > 0 && width <= Image::MAX_SIDE && height <= Image::MAX_SIDE &&
           width * height <= Image::MAX_PIXELS;
}

bool IsWhole(const Image& image) {
    // The encoders read width times height pixels, so a shorter buffer would be overrun. The cast
    // makes the product a `size_t` rather than an `int`.
    return image.width > 0 && image.height > 0 && image.pixels.size() == std::size_t(image.width) * image.height;
}

/// libpng takes a negative stride to mean that rows run bottom-up.
int BottomUpStride(const Image& image) {
    return -image.width * int(sizeof(Color32));
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> file) {
    png_image png{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size()))
        return std::nullopt;
    if (!IsAcceptableSize(png.width, png.height)) {
        // png_image_finish_read releases the reader itself, even on failure. This path never
        // reaches it.
        png_image_free(&png);
        return std::nullopt;
    }
    // Set after the header is read, because that call fills in the file's own format.
    png.format = PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image image = Image::Filled(int(png.width), int(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), BottomUpStride(image), nullptr))
        return std::nullopt;
    return image;
}

/// libjpeg reports failure by a long jump, so the functions that call setjmp own nothing with a destructor.
struct JpegErrors : jpeg_error_mgr {
    std::jmp_buf escape;

    JpegErrors() {
        // Fills in the default handlers, so it has to come before the two replacements.
        jpeg_std_error(this);
        error_exit = Escape;
        emit_message = [](j_common_ptr codec, int) {
            // For these two warnings libjpeg would make up the missing data and carry on. Here a
            // file that is cut short fails instead, and other warnings are ignored.
            if (codec->err->msg_code == JWRN_JPEG_EOF || codec->err->msg_code == JWRN_HIT_MARKER)
                Escape(codec);
        };
    }

    // May run only while the function that called setjmp has not yet returned.
    static void Escape(j_common_ptr codec) { std::longjmp(static_cast<JpegErrors*>(codec->err)->escape, 1); }
};

void LimitScans(j_common_ptr codec) {
    if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > MAX_JPEG_SCANS)
        JpegErrors::Escape(codec);
}

bool ReadJpeg(jpeg_decompress_struct& codec, JpegErrors& errors, std::span<const std::uint8_t> file, Image& image) {
    // Gives 0 when first called and 1 when an error jumps back here.
    if (setjmp(errors.escape))
        return false;
    jpeg_create_decompress(&codec);
    jpeg_progress_mgr progress{.progress_monitor = LimitScans};
    // Has to follow jpeg_create_decompress, which clears the struct except for a few fields such
    // as `err`.
    codec.progress = &progress;
    jpeg_mem_src(&codec, file.data(), file.size());
    jpeg_read_header(&codec, TRUE);
    if (!IsAcceptableSize(codec.image_width, codec.image_height))
        return false;
    // Reading the header picks a default output format, so this goes between it and the start of
    // decompression.
    codec.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&codec);
    image = Image::Filled(int(codec.output_width), int(codec.output_height));
    while (codec.output_scanline < codec.output_height) {
        // The first scanline is the top of the picture and goes to the last row: with height 3,
        // the rows are filled as 2, 1, 0.
        JSAMPROW row = &image.At(0, image.height - 1 - int(codec.output_scanline)).r;
        jpeg_read_scanlines(&codec, &row, 1);
    }
    return true;
}

std::optional<Image> DecodeJpeg(std::span<const std::uint8_t> file) {
    JpegErrors errors;
    jpeg_decompress_struct codec{.err = &errors};
    Image image;
    const bool read = ReadJpeg(codec, errors, file, image);
    // Runs after success and failure alike, since ReadJpeg returns without releasing the codec.
    jpeg_destroy_decompress(&codec);
    return read ? std::optional(std::move(image)) : std::nullopt;
}

/// The memory that libjpeg allocates for the file it writes.
struct JpegBuffer {
    // Null makes jpeg_mem_dest allocate a buffer of its own.
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

bool WriteJpeg(jpeg_compress_struct& codec, JpegErrors& errors, const Image& image, int quality, bool fullColour,
               JpegBuffer& buffer) {
    if (setjmp(errors.escape))
        return false;
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &buffer.data, &buffer.size);
    codec.image_width = image.width;
    codec.image_height = image.height;
    codec.input_components = 4;
    codec.in_color_space = JCS_EXT_RGBA;
    // Chooses its defaults from `in_color_space`, so that is set before, and quality and sampling
    // after.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    // The default halves the colour resolution both ways by giving brightness a factor of 2. A
    // factor of 1 matches the other components and keeps colour at full size.
    if (fullColour)
        codec.comp_info[0].h_samp_factor = codec.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&codec, TRUE);
    for (int y = image.height - 1; y >= 0; --y) {
        auto* row = const_cast<JSAMPROW>(&image.At(0, y).r);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    // Flushes the last data and stores the final address and size in `buffer`, which may have
    // moved while it grew.
    jpeg_finish_compress(&codec);
    return true;
}

} // namespace

Image Image::Filled(int width, int height, Color32 color) {
    return {width, height, std::vector(std::size_t(width) * height, color)};
}

std::optional<Image> Image::Decode(std::span<const std::uint8_t> file) {
    constexpr std::size_t SIGNATURE_SIZE = 8;
    if (file.size() < SIGNATURE_SIZE)
        return std::nullopt;
    // Whatever lacks the PNG signature is tried as JPEG, and libjpeg refuses it if it is not.
    return png_sig_cmp(file.data(), 0, SIGNATURE_SIZE) == 0 ? DecodePng(file) : DecodeJpeg(file);
}

Bytes Image::EncodePng() const {
    if (!IsWhole(*this))
        return {};
    png_image png{.version = PNG_IMAGE_VERSION,
                  .width = png_uint_32(width),
                  .height = png_uint_32(height),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
    // An upper bound for the file. The write below replaces `size` with the bytes used, and the
    // vector is cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    Bytes file(size);
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, pixels.data(), BottomUpStride(*this), nullptr))
        return {};
    file.resize(size);
    return file;
}

Bytes Image::EncodeJpeg(int quality, bool fullColour) const {
    if (!IsWhole(*this))
        return {};
    JpegErrors errors;
    jpeg_compress_struct codec{.err = &errors};
    JpegBuffer buffer;
    const bool written = WriteJpeg(codec, errors, *this, std::clamp(quality, 1, 100), fullColour, buffer);
    jpeg_destroy_compress(&codec);
    Bytes file = written ? Bytes(buffer.data, buffer.data + buffer.size) : Bytes();
    // libjpeg allocates with malloc, so the copy is made first and the buffer is released with
    // free.
    std::free(buffer.data);
    return file;
}

} // namespace Engine
