/* Buffers for every FOURCC of docs/formats.md. A real host knows its one format, and needs none of this. */
#ifndef LAYOUTS_H
#define LAYOUTS_H

#include <mp2vdec/frame.h>

#include <stdlib.h>
#include <string.h>

typedef struct {
    const char* fourccs;    /* each followed by a comma; "##" is a depth from 09 to 16 */
    unsigned pixels, bytes; /* in the first plane, so many pixels take so many bytes */
    unsigned more_planes;   /* how many others there are, */
    unsigned quarters;      /* how long their lines are, in quarters of the first plane's, */
    unsigned line_step;     /* and how many of its lines share one of theirs */
    int rgb;                /* RGB and XYZ are wanted at full range */
} layout_t;

static const layout_t layouts[] = {
    {"I420,IYUV,YV12,IMC1,IMC2,IMC3,IMC4,", 1, 1, 2, 2, 2, 0},
    {"I422,YV16,", 1, 1, 2, 2, 1, 0},
    {"I444,YV24,", 1, 1, 2, 4, 1, 0},
    {"411P,", 1, 1, 2, 1, 1, 0},
    {"410P,", 1, 1, 2, 1, 2, 0},
    {"YUV9,YVU9,", 1, 1, 2, 1, 4, 0},
    {"211P,", 2, 1, 2, 2, 1, 0},
    {"W0##,X0##,", 1, 2, 2, 2, 2, 0},
    {"W2##,X2##,", 1, 2, 2, 2, 1, 0},
    {"W4##,X4##,", 1, 2, 2, 4, 1, 0},
    {"NV12,NV21,", 1, 1, 1, 4, 2, 0},
    {"NV24,", 1, 1, 1, 8, 1, 0},
    {"P010,P016,010P,", 1, 2, 1, 4, 2, 0},
    {"P210,P216,210P,", 1, 2, 1, 4, 1, 0},
    {"GRAY,Y211,CLJR,", 1, 1, 0, 0, 1, 0},
    {"YUY2,YUYV,YuYv,UYVY,UyVy,YVYU,VYUY, Y##,", 1, 2, 0, 0, 1, 0},
    {"AYUV,VUYA,Y410,Y210,Y216,v216,", 1, 4, 0, 0, 1, 0},
    {"Y416,", 1, 8, 0, 0, 1, 0},
    {"Y32F,", 1, 16, 0, 0, 1, 0},
    {"Y41P,Y411,", 8, 12, 0, 0, 1, 0},
    {"v210,", 48, 128, 0, 0, 1, 0},
    {"R555,R565,", 1, 2, 0, 0, 1, 1},
    {"RGB3,BGR3,R24C,XYZ\x08,", 1, 3, 0, 0, 1, 1},
    {"BGRA,RGBA,ARGB,argb,BGR4,R32C,AR10,AB10,DPX\x0A,", 1, 4, 0, 0, 1, 1},
    {"XYZ\x0C,", 1, 6, 0, 0, 1, 1},
    {"b64a,A64L,", 1, 8, 0, 0, 1, 1},
    {"B32F,", 1, 16, 0, 0, 1, 1},
    {"R24P,PXY\x08,", 1, 1, 2, 4, 1, 1},
    {"R27P,R30P,R33P,R36P,R39P,R42P,R45P,R48P,", 1, 2, 2, 4, 1, 1},
    {"PXY\x09,PXY\x0A,PXY\x0B,PXY\x0C,PXY\x0D,PXY\x0E,PXY\x0F,PXY\x10,", 1, 2, 2, 4, 1, 1},
};

static int matches(const char* pattern, const char* fourcc) {
    const int is_depth = !strcmp(fourcc + 2, "09") || (fourcc[2] == '1' && fourcc[3] >= '0' && fourcc[3] <= '6');
    return pattern[2] == '#' ? is_depth && !memcmp(pattern, fourcc, 2) : !memcmp(pattern, fourcc, 4);
}

/* Null for an unknown FOURCC. */
static const layout_t* find_layout(const char* fourcc) {
    if (strlen(fourcc) != 4) return NULL;
    for (size_t i = 0; i < sizeof layouts / sizeof *layouts; ++i)
        for (const char* pattern = layouts[i].fourccs; *pattern; pattern += 5)
            if (matches(pattern, fourcc)) return &layouts[i];
    return NULL;
}

/* Puts the planes one after another in one block, to be freed through planes[0], and returns its size. */
static size_t allocate_frame(mp2vdec_frame_t* frame, const char* fourcc, uint32_t width, uint32_t height) {
    const layout_t* layout = find_layout(fourcc);
    const size_t stride = (size_t)(width + layout->pixels - 1) / layout->pixels * layout->bytes;
    const size_t other_stride = stride * layout->quarters / 4;
    const size_t other_size = other_stride * (height / layout->line_step);
    const size_t size = stride * height + layout->more_planes * other_size;

    *frame = (mp2vdec_frame_t){.width = width,
                               .height = height,
                               .fourcc = MP2VDEC_FOURCC(fourcc[0], fourcc[1], fourcc[2], fourcc[3]),
                               .planes = {calloc(size, 1)},
                               .strides = {(int32_t)stride},
                               .range_mode = layout->rgb ? MP2VDEC_RANGE_SHORT_TO_FULL : MP2VDEC_RANGE_SHORT_TO_SHORT};
    for (unsigned i = 0; frame->planes[0] && i < layout->more_planes; ++i) {
        frame->planes[1 + i] = frame->planes[0] + stride * height + i * other_size;
        frame->strides[1 + i] = (int32_t)other_stride;
    }
    return size;
}

#endif
