// What the stand-in accelerator was sent, kept byte for byte.
#pragma once

#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "decoder/hwaccel/api/dxva2.h"
#include "support/bit_writer.h"

namespace mp2vdec::test {

// The record at a byte offset, or nothing if it reaches past the end.
template <typename Record>
std::optional<Record> record_at(std::span<const uint8_t> bytes, size_t offset = 0) {
    if (offset + sizeof(Record) > bytes.size()) return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data() + offset, sizeof record);
    return record;
}

struct received_batch_t {
    bytes_t control{};
    bytes_t data{};
    uint32_t first_macroblock = 0;
    uint32_t macroblock_count = 0;
};

// A frame picture or one field picture.
struct received_picture_t {
    DXVA_PictureParameters parameters{};
    std::optional<DXVA_QmatrixData> matrices{};
    std::vector<received_batch_t> batches{};
};

struct received_blit_t {
    DXVA2_VideoProcessBltParams parameters{};
    std::vector<DXVA2_VideoSample> samples{};
};

struct created_decoder_t {
    GUID mode{};
    DXVA2_ConfigPictureDecode config{};
};

struct created_processor_t {
    GUID device{};
    uint32_t target_format = 0;
    uint32_t max_substreams = 0;
};

struct created_surfaces_t {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t count = 0;
    uint32_t format = 0;
    uint32_t type = 0;
};

struct received_t {
    std::vector<received_picture_t> pictures;
    std::vector<DXVA_BlendCombination> blend_combinations;
    std::vector<DXVA2_VideoDesc> video_descriptions;  // with which configurations were asked for
    std::vector<created_surfaces_t> surfaces;
    std::vector<created_decoder_t> decoders;
    std::vector<created_processor_t> processors;
    std::vector<received_blit_t> blits;
};

}  // namespace mp2vdec::test
