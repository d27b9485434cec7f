/* A small host: decodes an MPEG-1 or MPEG-2 video elementary stream to a Y4M file, or to raw pictures in a FOURCC.
 *
 *     decode STREAM OUTPUT [FOURCC]
 */
#define _POSIX_C_SOURCE 200809L
#include <mp2vdec/mp2vdec.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "layouts.h"

/* One decoding run. It starts zeroed apart from the FOURCC, and pictures == 0 triggers the work
   done once: keeping the first size and rate, then writing the Y4M header or allocating the raw
   buffer. */
typedef struct {
    mp2vdec_stream_t* decoder;
    FILE* output;
    const char* fourcc;    /* null for Y4M */
    mp2vdec_frame_t first; /* the first picture, whose size the output keeps */
    unsigned rate_numerator, rate_denominator;
    mp2vdec_frame_t raw; /* with a FOURCC: the buffer that pictures are converted into */
    size_t raw_size;
    unsigned pictures, damaged;
} host_t;

static void fail(const char* subject, const char* problem) {
    fprintf(stderr, "decode: %s: %s\n", subject, problem);
    exit(EXIT_FAILURE);
}

static double now(void) {
    struct timespec time;
    clock_gettime(CLOCK_MONOTONIC, &time);
    return (double)time.tv_sec + (double)time.tv_nsec / 1e9;
}

/* The decoder's own control takes the value before the command; callers here pass the command
   first. */
static uint32_t control(host_t* host, uint32_t command, uint32_t value, void* data, uint32_t size) {
    return host->decoder->control(host->decoder, value, command, data, size);
}

/* The record that a getter points at, or null. */
static const void* get(host_t* host, uint32_t command) {
    /* Stays null when the command stores nothing. Callers read a null sequence extension as
       MPEG-1. */
    const void* record = NULL;
    control(host, command, 0, &record, sizeof record);
    return record;
}

static void read_frame_rate(host_t* host) {
    const mp2vdec_sequence_info_t* sequence = get(host, MP2VDEC_CMD_GET_SEQUENCE_INFO);
    const mp2vdec_sequence_ext_info_t* mpeg2 = get(host, MP2VDEC_CMD_GET_SEQUENCE_EXTENSION);
    /* The extension scales the rate by (n + 1) / (d + 1): 24/1 with n = 1 and d = 2 becomes 48/3,
       or 16 Hz. */
    host->rate_numerator = sequence->frame_rate_numerator * (mpeg2 ? mpeg2->frame_rate_extension_n + 1 : 1);
    host->rate_denominator = sequence->frame_rate_denominator * (mpeg2 ? mpeg2->frame_rate_extension_d + 1 : 1);
}

static void write_y4m_header(host_t* host) {
    static const char* const samplings[] = {"420jpeg", "420mpeg2", "422", "444"};
    static const unsigned shapes[][2] = {{4, 3}, {16, 9}, {221, 100}}; /* of the display, for MPEG-2's codes 2 to 4 */
    const mp2vdec_sequence_info_t* sequence = get(host, MP2VDEC_CMD_GET_SEQUENCE_INFO);
    const mp2vdec_sequence_ext_info_t* mpeg2 = get(host, MP2VDEC_CMD_GET_SEQUENCE_EXTENSION);
    const mp2vdec_picture_info_t* picture = get(host, MP2VDEC_CMD_GET_PICTURE_INFO);
    const unsigned width = host->first.width, height = host->first.height;
    /* Codes 0 and 1 wrap round to huge unsigned values, so the single test shape < 3 below lets
       through just codes 2 to 4. */
    const unsigned shape = sequence->aspect_ratio_information - 2;
    const char* interlacing = picture->top_field_first ? "t" : "b";

    fprintf(host->output, "YUV4MPEG2 W%u H%u F%u:%u I%s C%s", width, height, host->rate_numerator,
            host->rate_denominator, picture->progressive_frame ? "p" : interlacing,
            samplings[mpeg2 ? mpeg2->chroma_format : 0]);
    if (mpeg2 && shape < 3) {
        /* The pixels' shape is the display's shape times height over width. For 16:9 at 720x576
           that is 9216:6480, whose divisor of 144 gives A64:45. */
        unsigned across = shapes[shape][0] * height, down = shapes[shape][1] * width, a = across, b = down;
        while (b) { /* their greatest common divisor, to give the pixels' shape in lowest terms */
            const unsigned rest = a % b;
            a = b, b = rest;
        }
        fprintf(host->output, " A%u:%u", across / a, down / a);
    }
    fputc('\n', host->output);
}

/* Straight from the decoder's own planes, which come as Y, Cr, Cb. */
static void write_y4m_picture(host_t* host, const mp2vdec_frame_t* native) {
    static const int y_cb_cr[] = {0, 2, 1};
    /* The Y4M header states one size for the whole file, so a later picture cannot differ. */
    if (native->width != host->first.width || native->height != host->first.height ||
        native->fourcc != host->first.fourcc)
        fail("Y4M", "the pictures change in size; with a FOURCC they are fitted to the first");
    if (host->pictures == 0) write_y4m_header(host);

    fputs("FRAME\n", host->output);
    for (int i = 0; i < 3; ++i) {
        const int plane = y_cb_cr[i];
        /* Chroma is halved across unless the FOURCC is still the native marker, and halved down
           only for YV12. At 720x576, YV12 writes 360x288 for each chroma plane, and the native
           marker 720x576. */
        const uint32_t width = native->width >> (plane && native->fourcc != MP2VDEC_FOURCC_NATIVE);
        const uint32_t height = native->height >> (plane && native->fourcc == MP2VDEC_FOURCC('Y', 'V', '1', '2'));
        /* Goes line by line because a stride may be longer than the width; the signed y keeps the
           offset right for a negative stride. */
        for (ptrdiff_t y = 0; y < height; ++y)
            fwrite(native->planes[plane] + y * native->strides[plane], 1, width, host->output);
    }
}

static void write_raw_picture(host_t* host) {
    /* The buffer keeps the first picture's size for the whole run. allocate_frame relies on a
       known FOURCC, which main has checked. */
    if (host->pictures == 0)
        host->raw_size = allocate_frame(&host->raw, host->fourcc, host->first.width, host->first.height);
    if (!host->raw.planes[0]) fail(host->fourcc, "out of memory");
    if (control(host, MP2VDEC_CMD_GET_FRAME, 0, &host->raw, sizeof host->raw) != MP2VDEC_OK)
        fail(host->fourcc, "this stream's pictures cannot be delivered in that FOURCC");
    /* One write covers all planes, since allocate_frame lays them end to end. */
    fwrite(host->raw.planes[0], 1, host->raw_size, host->output);
}

/* Due after every push. */
static void handle_status(host_t* host) {
    const uint32_t status = control(host, MP2VDEC_CMD_TAKE_STATUS, 0, NULL, 0);
    if (status & MP2VDEC_STATUS_ERROR) fail("decoder", "out of memory");
    if (!(status & MP2VDEC_STATUS_FRAME_DECODED)) return;

    mp2vdec_frame_t native = {.fourcc = MP2VDEC_FOURCC_NATIVE};
    control(host, MP2VDEC_CMD_GET_FRAME, 0, &native, sizeof native);
    /* Has to precede the writers, which use the first picture's size and put the rate in the
       header. */
    if (host->pictures == 0) {
        host->first = native;
        read_frame_rate(host);
    }
    if (host->fourcc)
        write_raw_picture(host);
    else
        write_y4m_picture(host, &native);
    /* Raised only after writing, because the writers test for 0 to know the first picture. */
    host->pictures += 1;
    host->damaged += (status & MP2VDEC_STATUS_FRAME_DAMAGED) != 0;
}

/* A program or transport stream, Matroska, MP4 or AVI. `head` has at least 400 bytes. */
static int is_container(const uint8_t* head) {
    /* Transport stream packets start with 0x47 every 188 bytes, or every 192 when four bytes
       precede each: offsets 4, 196 and 388. Three hits in a row make a chance match unlikely. */
    return !memcmp(head, "\0\0\1\xBA", 4) || (head[0] == 0x47 && head[188] == 0x47 && head[376] == 0x47) ||
           (head[4] == 0x47 && head[196] == 0x47 && head[388] == 0x47) || !memcmp(head, "\x1A\x45\xDF\xA3", 4) ||
           !memcmp(head + 4, "ftyp", 4) || !memcmp(head, "RIFF", 4);
}

int main(int argc, char** argv) {
    /* Static, so zeroed: for a very short file, is_container compares against zeros past its end. */
    static uint8_t bytes[1 << 18];
    if (argc != 3 && argc != 4) fail("usage", "decode STREAM OUTPUT [FOURCC]");
    /* Null when argc is 3, since argv ends with a null pointer. */
    host_t host = {.fourcc = argv[3]};
    /* Checked before the output is opened, as opening would empty an existing file. */
    if (host.fourcc && !find_layout(host.fourcc)) fail(host.fourcc, "unknown FOURCC; try I420, NV12, UYVY or BGRA");

    FILE* input = fopen(argv[1], "rb");
    if (!input) fail(argv[1], strerror(errno));
    size_t size = fread(bytes, 1, sizeof bytes, input);
    if (is_container(bytes)) fail(argv[1], "this is a container; extract its video elementary stream first");
    host.output = fopen(argv[2], "wb");
    if (!host.output) fail(argv[2], strerror(errno));

    host.decoder = createDecoderMPEG(NULL, 0);
    if (!host.decoder) fail("decoder", "out of memory");
    control(&host, MP2VDEC_CMD_SET_OPTIONS, MP2VDEC_OPT_DISPLAY_ORDER, NULL, 0); /* this also sets up the threads */
    control(&host, MP2VDEC_CMD_START_DECODING, MP2VDEC_SKIP_NONE, NULL, 0);

    const double start = now();
    for (; size > 0; size = fread(bytes, 1, sizeof bytes, input)) {
        /* A push may take only part of the bytes, and returns how many; the status is handled
           before the next push. */
        for (size_t done = 0; done < size; handle_status(&host))
            done += host.decoder->push_bytes(host.decoder, bytes + done, (uint32_t)(size - done));
        if (isatty(STDERR_FILENO)) fprintf(stderr, "%u pictures\r", host.pictures);
    }
    while (host.decoder->push_bytes(host.decoder, NULL, 0) == 1) handle_status(&host);
    handle_status(&host); /* the last push may have met an error */
    const double seconds = now() - start;

    host.decoder->destroy(host.decoder);
    free(host.raw.planes[0]);
    /* fread also comes up short on failure, so only this tells an error from the end of the file. */
    if (ferror(input) || fclose(input) != 0) fail(argv[1], "could not be read");
    /* Closing flushes what is still buffered, so a full disk may show only here. */
    if (ferror(host.output) || fclose(host.output) != 0) fail(argv[2], "could not be written");
    if (host.pictures == 0) fail(argv[1], "no MPEG-1 or MPEG-2 pictures found");
    printf("%ux%u at %.5g Hz: %u picture%s, %u damaged, %.0f pictures a second\n", (unsigned)host.first.width,
           (unsigned)host.first.height, host.rate_denominator ? (double)host.rate_numerator / host.rate_denominator : 0,
           host.pictures, host.pictures == 1 ? "" : "s", host.damaged, host.pictures / seconds);
    return EXIT_SUCCESS;
}
