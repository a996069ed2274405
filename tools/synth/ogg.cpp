/*
 * Encodes float samples to an Ogg Vorbis file with libvorbis and decodes such a file back to
 * measure its peak. writeOgg sets up the encoder and writes the three header packets onto pages of
 * their own. It then feeds audio in chunks of up to 4096 frames and drains each analysed block
 * through bitrate management into Ogg pages. It stops once the end-of-stream page is written.
 * decodedPeak reads the file back with vorbisfile and scans every channel of every decoded buffer.
 */
#include "ogg.hpp"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace synth {

namespace {

// Writes the page header, then its body; a short write of either part returns false.
bool writePage(const ogg_page& og, std::FILE* f) {
    return std::fwrite(og.header, 1, size_t(og.header_len), f) == size_t(og.header_len) &&
           std::fwrite(og.body, 1, size_t(og.body_len), f) == size_t(og.body_len);
}

}  // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels,
              int sampleRate, float quality, uint32_t serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Quenthollow");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, int(serial));

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    bool ok = true;
    ogg_page og;
    while (ok && ogg_stream_flush(&os, &og)) ok = writePage(og, f);  // audio starts on a fresh page

    // A trailing partial frame is dropped; for example, 9 samples with 2 channels gives 4 frames.
    const size_t frames = samples.size() / size_t(channels);
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    // After the last chunk, further passes report zero frames to mark the end. The loop exits only
    // when a page flagged end-of-stream is written or a write fails.
    while (ok && !eos) {
        if (pos < frames) {
            const size_t n = frames - pos < chunk ? frames - pos : chunk;
            float** in = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) in[c][i] = samples[(pos + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        while (ok && !eos && vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (ok && vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // pageout emits only full pages, so one packet may yield no page or several.
                while (ok && ogg_stream_pageout(&os, &og)) {
                    ok = writePage(og, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // A failed close also fails the call, because buffered page data may not have reached the
    // file.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

float decodedPeak(const std::string& path) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return -1;
    float peak = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A negative count is a read error and gives -1; zero is end of file.
        if (n < 0) peak = -1;
        if (n <= 0) break;
        for (int c = 0; c < ov_info(&vf, -1)->channels; ++c)
            for (long i = 0; i < n; ++i) peak = std::max(peak, std::fabs(pcm[c][i]));
    }
    ov_clear(&vf);
    return peak;
}

}  // namespace synth
