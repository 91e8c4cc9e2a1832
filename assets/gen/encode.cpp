/*
 * Turns finished pixel and sample buffers into picture and sound files. Pictures go through
 * stb_image_write, which creates the file itself. The three sound writers build the whole encoded
 * stream in memory and pass it to writeBytes at the very end, so an encoder that gives up leaves
 * no half-written file. WAV and MP3 share the conversion to 16-bit samples in toPcm, while Vorbis
 * takes the floats as they are. Nothing is kept between calls, and main runs these functions from
 * several threads at once.
 */
#include "assets/gen/encode.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace assetgen {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose. The
// result of closing is lost here, which is why writeBytes closes by hand on its success path.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Clamping comes before scaling, so the product stays within -32767 to 32767 and the cast cannot
// overflow. 0.5 becomes 16383.5 and rounds to 16384; -1 becomes -32767, so -32768 is not produced.
int16_t toPcm(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Shifts pick the low byte first whatever the host's byte order: 22050 (0x5622) in 4 bytes gives
// 22 56 00 00.
void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string writeBytes(const std::string& file, const void* data, size_t size) {
    File f(std::fopen(file.c_str(), "wb"));
    if (!f) return "cannot open " + file + " for writing";
    if (size > 0 && std::fwrite(data, 1, size, f.get()) != size) return "cannot write " + file;
    // Buffered data may only reach the disk on closing, so a full disk can show up here and not in
    // fwrite. release() gives up ownership first, otherwise the deleter would close the same file
    // again.
    if (std::fclose(f.release()) != 0) return "cannot write " + file;
    return {};
}

}  // namespace

std::string writePng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height) {
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4))
        return "cannot write " + file;
    return {};
}

std::string writeJpg(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height) {
    // JPEG has no alpha: backgrounds are drawn opaque, so the alpha byte is dropped.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    // The two indices walk at their own pace, 4 bytes in and 3 bytes out: pixel 2 is copied from
    // rgba[8..10] to rgb[6..8].
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) std::copy_n(&rgba[i], 3, &rgb[j]);
    if (!stbi_write_jpg(file.c_str(), width, height, 3, rgb.data(), 90)) return "cannot write " + file;
    return {};
}

std::string writeWav(const std::string& file, const std::vector<float>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes follow, then the data. One
    // second of sound has 44100 data bytes, so 44136 is written.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);  // fmt chunk size
    putLe(out, 1, 2);   // PCM
    putLe(out, 1, 2);   // mono
    putLe(out, kSampleRate, 4);
    putLe(out, kSampleRate * 2, 4);  // bytes per second
    putLe(out, 2, 2);                // block align
    putLe(out, 16, 2);               // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    // Going through uint16_t keeps the two's complement bits of a negative sample: -1 is stored as
    // ff ff.
    for (float s : samples) putLe(out, static_cast<uint16_t>(toPcm(s)), 2);
    return writeBytes(file, out.data(), out.size());
}

std::string writeOgg(const std::string& file, const std::vector<float>& samples, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, 0.4f) != 0) {
        // The info struct has to be cleared even after a refused setup, since it was initialised
        // before.
        vorbis_info_clear(&info);
        return "vorbis encoder refused its settings";
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "assetgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_page page;
    // pageout hands over a page only once enough data has gathered, flush forces out what is left.
    // The page points into memory owned by the stream, so its bytes are copied before the next
    // call.
    auto takePages = [&](bool flush) {
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            out.append(reinterpret_cast<const char*>(page.header), page.header_len);
            out.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };

    ogg_packet header, commentPacket, codebook;
    // A Vorbis stream opens with these three packets in this order: identification, comments,
    // codebooks. A decoder cannot start without them.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebook);
    takePages(true);  // audio starts on a fresh page, as decoders expect

    constexpr size_t kChunk = 1024;
    ogg_packet packet;
    // Feeds blocks of 1024 and then makes one more pass with n = 0: 2500 samples go in as 1024,
    // 1024, 452, 0. Empty input makes just the last pass and still gives a complete stream.
    for (size_t pos = 0;; pos += kChunk) {
        size_t n = pos < samples.size() ? std::min(kChunk, samples.size() - pos) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy_n(samples.data() + pos, n, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));  // 0 marks the end of the stream
        // One write may complete no block or several, and a block may release several packets, so
        // both levels are drained before more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                takePages(false);
            }
        }
        if (n == 0) break;
    }
    takePages(true);

    // Taken down in the reverse order of setting up, because the block refers to the dsp state and
    // that to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return writeBytes(file, out.data(), out.size());
}

std::string writeMp3(const std::string& file, const std::vector<float>& samples) {
    // The handle closes the encoder on each of the returns below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) return "mp3 encoder could not start";
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 64);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 0);  // plain frames from the first byte on
    if (lame_init_params(lame.get()) < 0) return "mp3 encoder refused its settings";

    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), toPcm);
    // LAME's own worst-case rule for the output buffer: 1.25 bytes per sample plus 7200.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200);
    int written = lame_encode_buffer(lame.get(), pcm.data(), nullptr, static_cast<int>(pcm.size()),
                                     out.data(), static_cast<int>(out.size()));
    if (written < 0) return "mp3 encoding failed";
    // LAME holds back samples until a frame is full; flushing pads and emits the rest, placed
    // right behind the bytes written so far.
    int tail = lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (tail < 0) return "mp3 encoding failed";
    return writeBytes(file, out.data(), static_cast<size_t>(written) + static_cast<size_t>(tail));
}

}  // namespace assetgen
