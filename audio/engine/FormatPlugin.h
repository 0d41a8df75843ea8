/* The C interface between the audio engine and its format plug-ins.
 *
 * A format plug-in is a shared library in the audio cell's folder whose file
 * name is OMX_FORMAT_PLUGIN_PREFIX, a name without dots, and ".so", e.g.
 * "omxformat_flac.so". The single dot keeps it from being taken for a cell
 * ("App.Class.so"). It exports every function declared below with C linkage;
 * a library that lacks one of them is no plug-in. No C++ exception may leave
 * these functions.
 */
#ifndef OMX_FORMAT_PLUGIN_H
#define OMX_FORMAT_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define OMX_FORMAT_PLUGIN_PREFIX "omxformat_"

/* Keeps the entry points visible in a library built with hidden symbols. */
#define OMX_FORMAT_EXPORT __attribute__((visibility("default")))

/* The engine accepts plug-ins whose information carries exactly this version. */
#define OMX_FORMAT_PLUGIN_VERSION 1

typedef struct OmxFormat {
    /* What the format is called, e.g. "FLAC". */
    const char* name;
    /* Its file name patterns, ";"-separated, e.g. "*.flac;*.fla". */
    const char* extensions;
} OmxFormat;

typedef struct OmxFormatInfo {
    uint32_t version;
    uint32_t formatCount;
    /* formatCount consecutive records. */
    const OmxFormat* formats;
} OmxFormatInfo;

/* A decoder of one open file; only the plug-in knows what it holds. */
typedef struct OmxFormatDecoder OmxFormatDecoder;

/* Information that stays valid as long as the library is loaded. */
OMX_FORMAT_EXPORT const OmxFormatInfo* OmxFormatGetInfo(void);

/* NULL when the file cannot be opened or is none of the plug-in's formats. */
OMX_FORMAT_EXPORT OmxFormatDecoder* OmxFormatOpen(const char* path);

/* Fills up to frames frames of interleaved floats in [-1, 1] (a frame is one
 * sample per channel); returns how many it wrote, 0 at the end, negative on
 * an error that ends the piece. */
OMX_FORMAT_EXPORT int32_t OmxFormatRead(OmxFormatDecoder* decoder, float* interleaved, int32_t frames);

/* Moves to a frame counted from the start; 1 when done, 0 when not. */
OMX_FORMAT_EXPORT int32_t OmxFormatSeek(OmxFormatDecoder* decoder, int64_t frame);

/* The whole length in frames, 0 when unknown. */
OMX_FORMAT_EXPORT int64_t OmxFormatLength(const OmxFormatDecoder* decoder);

/* Frames per second of what OmxFormatRead hands out, e.g. 44100. */
OMX_FORMAT_EXPORT int32_t OmxFormatSampleRate(const OmxFormatDecoder* decoder);

/* Samples per frame of what OmxFormatRead hands out, e.g. 2 for stereo. */
OMX_FORMAT_EXPORT int32_t OmxFormatChannels(const OmxFormatDecoder* decoder);

OMX_FORMAT_EXPORT void OmxFormatClose(OmxFormatDecoder* decoder);

#ifdef __cplusplus
}
#endif

#endif
