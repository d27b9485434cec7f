/* mp2vdec decodes MPEG-1 (ISO/IEC 11172-2) and MPEG-2 (ISO/IEC 13818-2) video elementary streams.
 *
 * This header brings in the whole interface. The library exports two functions; everything else goes through the
 * stream object that the first returns. Streams are independent, and each is used by one thread at a time. */
#ifndef MP2VDEC_MP2VDEC_H
#define MP2VDEC_MP2VDEC_H

#include "acceleration.h"
#include "callbacks.h"
#include "colour.h"
#include "commands.h"
#include "frame.h"
#include "info.h"
#include "metadata.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mp2vdec_stream_t mp2vdec_stream_t;

struct mp2vdec_stream_t {
    void* reserved0[3];

    /* Takes stream bytes in pieces of any size and returns how many it consumed. It stops early, possibly at 0, when
     * it has something to report: read the status word after every push, then push the rest.
     *
     * With no bytes it drains the decoder at the end of the stream, and returns 1 as long as there is something to
     * report. A null stream gives MP2VDEC_FAILED. */
    uint32_t (*push_bytes)(mp2vdec_stream_t* stream, const uint8_t* data, uint32_t size);
    void* reserved1;

    /* Runs one MP2VDEC_CMD_* command, whose description says what `value`, `data` and `size` mean. */
    uint32_t (*control)(mp2vdec_stream_t* stream, uint32_t value, uint32_t command, void* data, uint32_t size);
    void* reserved2;

    /* Closes any acceleration and discards what is pending. Settings stay, and the stream may be used again. */
    void (*finish)(mp2vdec_stream_t* stream);

    /* Finishes the stream and frees it, this record included. */
    void (*destroy)(mp2vdec_stream_t* stream);
    void* reserved3[5];

    void* decoder;             /* the library's own */
    ucc_callbacks_t callbacks; /* the host's block, with the default memory callbacks where it had none */
};

MP2VDEC_ASSERT_SIZE(mp2vdec_stream_t, 344);
MP2VDEC_ASSERT_OFFSET(mp2vdec_stream_t, push_bytes, 24);
MP2VDEC_ASSERT_OFFSET(mp2vdec_stream_t, control, 40);
MP2VDEC_ASSERT_OFFSET(mp2vdec_stream_t, finish, 56);
MP2VDEC_ASSERT_OFFSET(mp2vdec_stream_t, destroy, 64);
MP2VDEC_ASSERT_OFFSET(mp2vdec_stream_t, decoder, 112);
MP2VDEC_ASSERT_OFFSET(mp2vdec_stream_t, callbacks, 120);

enum {
    /* Later thread-count and threading-mode commands give one thread, whatever they ask for. Until one of them comes,
     * the first command that applies options sets up threads for all processors, as without the flag. */
    MP2VDEC_CREATE_SINGLE_THREAD = 0x10
};

/* What the query function can write. The texts come without a terminator. */
enum {
    MP2VDEC_QUERY_REVISION = 3, /* a uint32_t */
    MP2VDEC_QUERY_VERSION = 4,  /* 12 characters */
    MP2VDEC_QUERY_PLATFORM = 5  /* 14 characters */
};

/* Returns 0, or 1 for an unknown id or a null buffer. */
typedef uint32_t (*mp2vdec_query_fn_t)(uint32_t id, void* buffer);

#ifdef _WIN32
#define MP2VDEC_API
#else
#define MP2VDEC_API __attribute__((visibility("default")))
#endif

/* Creates a decoder, or returns null when memory runs out. `callbacks` may be null, and is copied. A new decoder only
 * parses headers until it gets MP2VDEC_CMD_START_DECODING. */
MP2VDEC_API mp2vdec_stream_t* createDecoderMPEG(const ucc_callbacks_t* callbacks, uint32_t flags);

/* Returns the query function when `which` is 1, else null. */
MP2VDEC_API mp2vdec_query_fn_t getApiDecoderMPEG(int32_t which);

#ifdef __cplusplus
}
#endif

#endif
