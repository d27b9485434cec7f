/* The colour description of a picture: what its samples mean, in the code points of ITU-T H.273, and how it was
 * mastered. */
#ifndef MP2VDEC_COLOUR_H
#define MP2VDEC_COLOUR_H

#include <mp2vdec/callbacks.h>

/* ITU-T H.273, Table 2. */
typedef enum color_primaries_e {
    UCC_PRIMARIES_AUTO = -1, /* whatever the other side of the conversion has */
    UCC_PRIMARIES_BT709 = 1,
    UCC_PRIMARIES_UNSPECIFIED = 2,
    UCC_PRIMARIES_BT470_M = 4,
    UCC_PRIMARIES_BT470_BG = 5,
    UCC_PRIMARIES_SMPTE_170M = 6,
    UCC_PRIMARIES_SMPTE_240M = 7,
    UCC_PRIMARIES_FILM = 8,
    UCC_PRIMARIES_BT2020 = 9,
    UCC_PRIMARIES_SMPTE_428 = 10,
    UCC_PRIMARIES_SMPTE_431 = 11,
    UCC_PRIMARIES_SMPTE_432 = 12,
    UCC_PRIMARIES_EBU_3213 = 22,
    UCC_PRIMARIES_CUSTOM = 256 /* the description gives the chromaticities */
} color_primaries_e;

/* ITU-T H.273, Table 3. */
typedef enum transfer_characteristics_e {
    UCC_TRANSFER_AUTO = -1, /* whatever the other side of the conversion has */
    UCC_TRANSFER_BT709 = 1,
    UCC_TRANSFER_UNSPECIFIED = 2,
    UCC_TRANSFER_BT470_M = 4,
    UCC_TRANSFER_BT470_BG = 5,
    UCC_TRANSFER_BT601 = 6,
    UCC_TRANSFER_SMPTE_240M = 7,
    UCC_TRANSFER_LINEAR = 8,
    UCC_TRANSFER_LOG_100 = 9,
    UCC_TRANSFER_LOG_316 = 10,
    UCC_TRANSFER_IEC_61966_2_4 = 11,
    UCC_TRANSFER_BT1361 = 12,
    UCC_TRANSFER_IEC_61966_2_1 = 13,
    UCC_TRANSFER_BT2020_10 = 14,
    UCC_TRANSFER_BT2020_12 = 15,
    UCC_TRANSFER_PQ = 16,
    UCC_TRANSFER_SMPTE_428 = 17,
    UCC_TRANSFER_HLG = 18,
    UCC_TRANSFER_CUSTOM = 256
} transfer_characteristics_e;

/* ITU-T H.273, Table 4. */
typedef enum matrix_coefficients_e {
    UCC_MATRIX_AUTO = -1, /* whatever the other side of the conversion has */
    UCC_MATRIX_IDENTITY = 0,
    UCC_MATRIX_BT709 = 1,
    UCC_MATRIX_UNSPECIFIED = 2,
    UCC_MATRIX_FCC = 4,
    UCC_MATRIX_BT470_BG = 5,
    UCC_MATRIX_BT601 = 6,
    UCC_MATRIX_SMPTE_240M = 7,
    UCC_MATRIX_YCGCO = 8,
    UCC_MATRIX_BT2020_NCL = 9,
    UCC_MATRIX_BT2020_CL = 10,
    UCC_MATRIX_SMPTE_2085 = 11,
    UCC_MATRIX_DERIVED_NCL = 12,
    UCC_MATRIX_DERIVED_CL = 13,
    UCC_MATRIX_ICTCP = 14,
    UCC_MATRIX_CUSTOM = 256 /* the description gives kyr and kyb */
} matrix_coefficients_e;

typedef enum signal_range_e {
    UCC_RANGE_AUTO = 0,             /* whatever the other side of the conversion has */
    UCC_RANGE_FULL = 1,             /* every code: 0 to 255 at 8 bits */
    UCC_RANGE_SHORT = 2,            /* 16 to 235 at 8 bits, and 16 to 240 for chroma */
    UCC_RANGE_SHORT_NON_CLIPPED = 3 /* short range, keeping the codes that lie outside it */
} signal_range_e;

/* A point of the CIE 1931 chromaticity diagram. */
typedef struct ucc_chromaticity_t {
    float x;
    float y;
} ucc_chromaticity_t;

typedef struct ucc_chromaticities_t {
    ucc_chromaticity_t red;
    ucc_chromaticity_t green;
    ucc_chromaticity_t blue;
    ucc_chromaticity_t white;
} ucc_chromaticities_t;

/* The mastering display colour volume of SMPTE ST 2086, in the order and units of its ITU-T H.265 SEI message. */
typedef struct ucc_mastering_display_t {
    uint32_t primary_x[3]; /* green, blue, red; 0 to 50000, in units of 0.00002 */
    uint32_t primary_y[3];
    uint32_t white_point_x;
    uint32_t white_point_y;
    int64_t max_luminance; /* 0 to 100000000, in units of 0.0001 cd/m2 */
    int64_t min_luminance; /* at most max_luminance */
} ucc_mastering_display_t;

typedef struct ucc_color_description_t {
    int32_t primaries;                   /* color_primaries_e */
    ucc_chromaticities_t chromaticities; /* read only with UCC_PRIMARIES_CUSTOM */
    int32_t transfer;                    /* transfer_characteristics_e */
    int32_t matrix;                      /* matrix_coefficients_e */
    float kyr;                           /* the luma weights of red and blue, 0 to 1; */
    float kyb;                           /* read only with UCC_MATRIX_CUSTOM */
    uint32_t range;                      /* signal_range_e */
    ucc_mastering_display_t mastering_display;
    uint32_t max_content_light_level; /* 0 to 10000 cd/m2 */
    uint32_t max_average_light_level; /* 0 to 10000 cd/m2 */
    uint8_t has_light_levels;         /* 1 when the two levels above hold data */
    uint8_t has_mastering_display;    /* 1 when mastering_display holds data */
    uint8_t reserved[38];             /* zero */
} ucc_color_description_t;

MP2VDEC_ASSERT_SIZE(ucc_chromaticity_t, 8);
MP2VDEC_ASSERT_SIZE(ucc_chromaticities_t, 32);
MP2VDEC_ASSERT_SIZE(ucc_mastering_display_t, 48);
MP2VDEC_ASSERT_OFFSET(ucc_mastering_display_t, white_point_x, 24);
MP2VDEC_ASSERT_OFFSET(ucc_mastering_display_t, max_luminance, 32);
MP2VDEC_ASSERT_SIZE(ucc_color_description_t, 152);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, chromaticities, 4);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, transfer, 36);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, matrix, 40);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, kyr, 44);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, range, 52);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, mastering_display, 56);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, max_content_light_level, 104);
MP2VDEC_ASSERT_OFFSET(ucc_color_description_t, has_light_levels, 112);

#endif
