/*
 * Encodes one mono channel into an Ogg Vorbis byte string held in memory. Samples go to the Vorbis
 * analyser in chunks, finished blocks come out as packets, and the Ogg stream groups the packets
 * into pages that are appended to the result. The three header packets must go in before the
 * audio.
 */
#include "sounds/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <stdexcept>

namespace media {

namespace {
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}
}  // namespace

std::string encodeOggVorbis(const std::vector<float>& samples, int rate, int serial, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder refused the settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // A flush forces the headers out now, because the audio must begin on a page of its own.
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) append(out, page);

    const size_t chunk = 4096;
    size_t at = 0;
    bool eos = false;
    while (!eos) {
        const size_t n = std::min(chunk, samples.size() - at);
        if (n == 0) {
            // Zero samples mark the end of the input, so the last blocks drain and the last packet
            // carries the end flag.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buf[0][i] = samples[at + i];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &page)) {
                    append(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // Pageout may hold back a page that isn't full, so the rest is flushed here; the loop then
        // ends even if no page bore the end flag.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page)) {
                append(out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
    // The block and the analyser state are cleared before the vorbis_info they were set up from.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace media
