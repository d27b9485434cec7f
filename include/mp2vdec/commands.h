/* The commands of mp2vdec_stream_t::control, with the option word and the status word. */
#ifndef MP2VDEC_COMMANDS_H
#define MP2VDEC_COMMANDS_H

#include "callbacks.h"

/* What a command returns, unless it is said to return a number. A refused command changes nothing. */
#define MP2VDEC_OK 0u
#define MP2VDEC_FAILED 0xFFFFFFFFu

/* Where a command "points", `data` is the address of a pointer and `size` is at least 8. The record pointed at stays
 * the decoder's (see info.h). Arguments that a description does not name are ignored.
 *
 * Commands marked [applies] send all options and thread settings to the decoder. Until the first of them, pictures
 * leave in display order; after it, only with MP2VDEC_OPT_DISPLAY_ORDER. */
enum mp2vdec_command_e {
    /* Steering ---------------------------------------------------------------------------------------------------- */

    /* Decodes pictures from here on, and clears the status. value: an mp2vdec_skip_mode_e. data, optional: an
     * mp2vdec_frame_t (size 88), copied, into which every decoded picture is delivered as it comes out. */
    MP2VDEC_CMD_START_DECODING = 0x10001,
    /* Goes back to parsing headers only, and clears the status. */
    MP2VDEC_CMD_STOP_DECODING = 0x101B3,
    /* For a seek: drops all pictures and stream bytes held, but keeps the sequence header. */
    MP2VDEC_CMD_DISCARD = 0x1000C,
    /* Discards, and also drops the data given for the next picture. [applies] */
    MP2VDEC_CMD_RESET = 0x10000,

    /* Status ------------------------------------------------------------------------------------------------------ */

    /* Returns the status word that the last push left. */
    MP2VDEC_CMD_GET_STATUS = 0x10003,
    /* Returns the status word and clears it. */
    MP2VDEC_CMD_TAKE_STATUS = 0x10010,
    MP2VDEC_CMD_CLEAR_STATUS = 0x10202,

    /* Settings ---------------------------------------------------------------------------------------------------- */

    /* value: the option word, of MP2VDEC_OPT_* bits. [applies] */
    MP2VDEC_CMD_SET_OPTIONS = 0x10002,
    /* value: threads in all, or 0 to keep the count, which starts as the number of processors. About a quarter
     * convert, and the rest, at most 32, decode. [applies] */
    MP2VDEC_CMD_SET_THREAD_COUNT = 0x101B5,
    /* value: an mp2vdec_threading_mode_e; any other counts as none. [applies] */
    MP2VDEC_CMD_SET_THREADING_MODE = 0x101B7,
    /* value: the processors, among the first 32, that decoding threads may run on. [applies] */
    MP2VDEC_CMD_SET_AFFINITY_MASK = 0x10100,
    /* value: what the intra DC predictors start from, 128 by the standard. [applies] */
    MP2VDEC_CMD_SET_INTRA_DC_RESET = 0x10099,
    /* Returns that value. */
    MP2VDEC_CMD_GET_INTRA_DC_RESET = 0x10104,
    /* data: an mp2vdec_export_options_t. [applies] */
    MP2VDEC_CMD_SET_EXPORT_OPTIONS = 0x10096,
    /* data, size: an mp2vdec_defaults_t to fill. */
    MP2VDEC_CMD_GET_DEFAULTS = 0x300005,

    /* Delivery ---------------------------------------------------------------------------------------------------- */

    /* Delivers the current output picture; fails if there is none or it was skipped. data, size: an mp2vdec_frame_t
     * or one of the three requests of frame.h. value: MP2VDEC_GET_ONE_FIELD, and any bits within
     * MP2VDEC_OPT_FIELD_MASK, which then replace those of the option word. */
    MP2VDEC_CMD_GET_FRAME = 0x10007,
    /* data: an mp2vdec_crop_t. size: 8, although the record has 16 bytes. */
    MP2VDEC_CMD_SET_CROP = 0x10103,
    /* data: a ucc_color_description_t whose values, where not automatic, replace the stream's in conversions. size: at
     * least 152. One with mastering-display or light-level data is refused. */
    MP2VDEC_CMD_SET_COLOR_DESCRIPTION = 0x300009,
    MP2VDEC_CMD_SET_COLOR_DESCRIPTION_ALT = 0x300010, /* the same */

    /* Information: about the current output picture or, without one, from the headers parsed last ----------------- */

    /* Points at an mp2vdec_sequence_info_t. */
    MP2VDEC_CMD_GET_SEQUENCE_INFO = 0x10004,
    MP2VDEC_CMD_GET_SEQUENCE_INFO_ALT = 0x10014, /* the same, with a size from 8 to 48 */
    /* Points at an mp2vdec_sequence_ext_info_t; fails for MPEG-1. */
    MP2VDEC_CMD_GET_SEQUENCE_EXTENSION = 0x101B4,
    /* Points at an mp2vdec_display_info_t, or at null without a sequence display extension. */
    MP2VDEC_CMD_GET_DISPLAY_INFO = 0x10102,
    /* Points at an mp2vdec_gop_info_t; while decoding, at null without an output picture or before any GOP header. */
    MP2VDEC_CMD_GET_GOP_INFO = 0x10005,
    /* Points at an mp2vdec_picture_info_t. value: 0 for the frame or the top field; 1 for the bottom field, which
     * fails unless the output picture was coded as two fields. */
    MP2VDEC_CMD_GET_PICTURE_INFO = 0x10006,
    MP2VDEC_CMD_GET_PICTURE_INFO_ALT = 0x1000F, /* the same */
    /* Points at the output picture's ucc_color_description_t; fails if the stream gave none. size: 8 or more. */
    MP2VDEC_CMD_GET_PICTURE_COLOR = 0x300008,
    /* data: an mp2vdec_user_data_t to fill. */
    MP2VDEC_CMD_GET_USER_DATA = 0x101B2,
    /* data: an mp2vdec_metadata_t to fill; fails without an output picture, and then zeroes it. */
    MP2VDEC_CMD_GET_PICTURE_METADATA = 0x10098,
    /* data, size: an mp2vdec_time_code_t to fill; left as it is without an output picture. */
    MP2VDEC_CMD_GET_TIME_CODE = 0x300003,
    /* Returns the time code of the last GOP header, in milliseconds. */
    MP2VDEC_CMD_GET_GOP_TIME_MS = 0x10101,
    /* Returns the time code of the last output picture's GOP header, in milliseconds. */
    MP2VDEC_CMD_GET_OUTPUT_TIME_MS = 0x300007,

    /* The host's own data, such as a time stamp, travelling with a picture ---------------------------------------- */

    /* data, size: bytes for the next picture to start, copied. Those for a second field follow the first field's. */
    MP2VDEC_CMD_SET_PICTURE_DATA = 0x10008,
    /* Points at the output picture's bytes, or at null. size: 8 or more. */
    MP2VDEC_CMD_GET_PICTURE_DATA = 0x10009,

    /* Acceleration: see acceleration.h for the records ------------------------------------------------------------ */

    /* Lists what an accelerator can do. value: 1 for DXVA1, 2 for DXVA2. data, size: that mode's query record. */
    MP2VDEC_CMD_HW_QUERY = 0x200000,
    /* Closes what is open, even if it then fails, and opens a mode. value: 0 software, 1 DXVA1, 2 DXVA2. data, size:
     * that mode's open record. A DXVA2 open that fails returns MP2VDEC_DXVA2_FAILED. */
    MP2VDEC_CMD_HW_SET_MODE = 0x200001,
    /* Presents the output picture. data, size: the 28-byte target or the 24-byte request. value: option bits. */
    MP2VDEC_CMD_HW_PRESENT = 0x200002
};

enum mp2vdec_skip_mode_e {
    MP2VDEC_SKIP_NONE = 0,
    MP2VDEC_SKIP_B = 1,
    MP2VDEC_SKIP_P_AND_B = 2,
    MP2VDEC_SKIP_P_AND_B_ALT = 3 /* the same */
};

enum mp2vdec_threading_mode_e {
    MP2VDEC_THREADING_NONE = 0,     /* everything on the caller's thread */
    MP2VDEC_THREADING_PICTURES = 1, /* several pictures at once: fastest, but output lags by a picture a thread */
    MP2VDEC_THREADING_SLICES = 2    /* the slices of one MPEG-2 picture at once: no added lag */
};

/* The option word. Other bits are ignored. */
enum mp2vdec_option_e {
    MP2VDEC_OPT_SINGLE_FIELD = 0x2,   /* deliver the top field alone, at half the height */
    MP2VDEC_OPT_DISPLAY_ORDER = 0x10, /* without it, pictures leave in decode order */
    MP2VDEC_OPT_RESERVED_20 = 0x20,   /* no effect */

    MP2VDEC_OPT_DEINTERLACE_FIELD = 0x100, /* build the picture from its top field */
    MP2VDEC_OPT_DEINTERLACE_ALT = 0x200,   /* with the bit above, from its bottom field; alone, blend the two */
    MP2VDEC_OPT_ENGINE_FLAG2 = 0x800,      /* without either, swap the two fields */
    MP2VDEC_OPT_FIELD_MASK = 0xF00,

    /* Burn information into converted pictures. */
    MP2VDEC_OPT_SHOW_TIME_CODE = 0x2000,
    MP2VDEC_OPT_SHOW_PICTURE_TYPE = 0x4000,
    MP2VDEC_OPT_SHOW_MARKER_BIT = 0x8000,
    MP2VDEC_OPT_SHOW_DROP_FRAME = 0x10000,
    MP2VDEC_OPT_FIXED_SCALE = 0x20000,  /* size the glyphs by the next field, not by the picture's height */
    MP2VDEC_OPT_SCALE_SHIFT = 0x1C0000, /* n << 18, with n from 0 to 7, draws them 2^n times as large */

    MP2VDEC_OPT_REFERENCE_IDCT = 0x800000 /* the floating-point inverse DCT in place of the integer one */
};

enum {
    /* For MP2VDEC_CMD_GET_FRAME: the top field alone. FOURCC 0 doubles the strides but still reports the frame's
       height. */
    MP2VDEC_GET_ONE_FIELD = 0x1
};

/* The status word. While only headers are parsed, it tells what the last push met. While decoding, it describes the
 * output picture. */
enum mp2vdec_status_e {
    MP2VDEC_STATUS_EVENT = 0x1,           /* the push stopped to report a header, user data or a picture */
    MP2VDEC_STATUS_ERROR = 0x2,           /* memory or an accelerator failed during the push; decoding goes on */
    MP2VDEC_STATUS_SEQUENCE = 0x100,      /* a sequence header can be read */
    MP2VDEC_STATUS_GOP = 0x400,           /* a GOP header; while decoding, an I picture after any GOP header */
    MP2VDEC_STATUS_PICTURE = 0x800,       /* a picture header can be read */
    MP2VDEC_STATUS_USER_DATA = 0x1000,    /* user data can be read */
    MP2VDEC_STATUS_SEQUENCE_END = 0x2000, /* a sequence end code, while only headers are parsed */
    MP2VDEC_STATUS_MPEG2 = 0x20000,       /* the sequence has a sequence extension */

    MP2VDEC_STATUS_FRAME = 0x100000,         /* there is a new output picture */
    MP2VDEC_STATUS_FRAME_DECODED = 0x600000, /* it was not skipped, so it can be delivered */
    MP2VDEC_STATUS_FRAME_DAMAGED = 0x1000000 /* it, or a picture that it predicts from, lost data */
};

/* The part of the picture that is converted; bottom and right are exclusive. Cropping is on only while all four values
 * are non-zero. */
typedef struct mp2vdec_crop_t {
    uint32_t top, left, bottom, right;
} mp2vdec_crop_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_crop_t, 16);

/* Fixed starting values for a host's own settings; the decoder never reads them. The first word is the size. */
typedef struct mp2vdec_defaults_t {
    uint32_t words[421];
} mp2vdec_defaults_t;

MP2VDEC_ASSERT_SIZE(mp2vdec_defaults_t, 1684);

#endif
