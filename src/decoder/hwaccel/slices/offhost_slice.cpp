#include "decoder/hwaccel/slices/offhost_slice.h"

#include <cstring>

namespace mp2vdec {
namespace {

constexpr uint32_t MID_GREY = 128;

constexpr uint16_t direction_bit(direction_e direction) {
    return direction == FORWARD ? DXVA_MB_FORWARD : DXVA_MB_BACKWARD;
}

}  // namespace

void c_slice_hardware_offhost_idct::start_slice() {
    reset_dc_predictors();
    reset_vector_predictors();
}

void c_slice_hardware_offhost_idct::macroblock_modes_done() {
    begin_record(residual_reserve_);
    if (modes_.dct_type) record_.wMBtype |= DXVA_MB_FIELD_RESIDUAL;
}

void c_slice_hardware_offhost_idct::begin_intra_macroblock(c_bitreader& bits) {
    record_.wMBtype |= DXVA_MB_INTRA;
    if (coding_.concealment_motion_vectors)
        read_concealment_vectors(bits, coding_, motion_[FORWARD]);
    else
        reset_vector_predictors();
}

bool c_slice_hardware_offhost_idct::motion_compensate(c_bitreader& bits) {
    if (modes_.motion_type == MOTION_NONE) {
        predict_without_vectors();
    } else {
        record_.wMBtype |= DXVA_MB_MOTION_TYPE * modes_.motion_type;
        for (const direction_e direction : {FORWARD, BACKWARD})
            if (modes_.has(flag_of(direction))) read_motion_vectors(bits, direction);
    }
    reset_dc_predictors();
    if (has_room_ && !modes_.has(MB_PATTERN)) commit_macroblock();
    return has_room_;
}

bool c_slice_hardware_offhost_idct::skip_macroblocks(int count) {
    reset_dc_predictors();
    bool all_written = true;
    for (; count > 0; --count, next_macroblock()) {
        begin_record(0);
        if (coding_.picture_coding_type == B_PICTURE)
            repeat_prediction();
        else
            predict_without_vectors();
        if (has_room_) commit_macroblock();
        all_written &= has_room_;
    }
    return all_written;
}

// Room is kept for the longer record in every kind of picture.
void c_slice_hardware_offhost_idct::begin_record(size_t residual_reserve) {
    has_room_ = make_room(sizeof record_, residual_reserve, address_);
    const DXVA_MBctrl_I_OffHostIDCT_1 head{.wMBaddress = static_cast<uint16_t>(address_), .dwMB_SNL = data_used() / 4};
    std::memcpy(&record_, &head, sizeof head);
    residual_size_ = 0;
}

// An intra macroblock has no vectors, though outside I pictures its record has their place.
void c_slice_hardware_offhost_idct::commit_macroblock() {
    constexpr size_t INTRA_SIZE = sizeof(DXVA_MBctrl_I_OffHostIDCT_1);
    if (record_.wMBtype & DXVA_MB_INTRA)
        std::memcpy(control_write(), &record_, INTRA_SIZE);
    else
        std::memcpy(control_write(), &record_, sizeof record_);
    commit(coding_.picture_coding_type == I_PICTURE ? INTRA_SIZE : sizeof record_, residual_size_, 1);
}

void c_slice_hardware_offhost_idct::reset_dc_predictors() {
    const uint32_t luma = (coding_.intra_dc_reset - MID_GREY) << coding_.intra_dc_precision;
    dc_predictors_ = {static_cast<int16_t>(luma), 0, 0};
}

void c_slice_hardware_offhost_idct::reset_vector_predictors() {
    for (motion_record_t& motion : motion_) motion.reset_predictors();
}

// A record counts the vertical components of a frame picture in frame lines, as the predictors do. Its four slots are
// first forward, first backward, second forward, second backward.
void c_slice_hardware_offhost_idct::read_motion_vectors(c_bitreader& bits, direction_e direction) {
    record_.wMBtype |= direction_bit(direction);
    motion_record_t& motion = motion_[direction];
    if (modes_.motion_type == MOTION_DUAL_PRIME) {
        read_dual_prime(bits);
    } else if (modes_.motion_type == MOTION_FRAME && !coding_.field_picture) {
        read_frame_vector(bits, coding_, direction, motion);
        set_vector(direction, motion.vector[0], false);
    } else {
        const int count = coding_.field_picture && modes_.motion_type == MOTION_FIELD ? 1 : 2;
        read_field_vectors(bits, coding_, direction, count, motion);
        for (int i = 0; i < count; ++i) set_vector(direction + 2 * i, motion.pmv[i], motion.field_select[i]);
    }
}

// Each field has two slots: the vector from the field of the same parity, then the one derived for the other.
void c_slice_hardware_offhost_idct::read_dual_prime(c_bitreader& bits) {
    motion_record_t& motion = motion_[FORWARD];
    read_dual_prime_vector(bits, coding_, motion);
    const auto derive = [&](bool bottom) {
        return opposite_parity_vector(motion.vector[0], motion.delta[1], coding_, bottom);
    };

    if (coding_.field_picture) {
        set_vector(0, motion.pmv[0], coding_.bottom_field);
        set_vector(1, derive(coding_.bottom_field), coding_.bottom_field);
        return;
    }
    for (const bool bottom : {false, true}) {
        const motion_vector_t opposite = derive(bottom);
        set_vector(2 * bottom, motion.pmv[0], bottom);
        set_vector(2 * bottom + 1, {opposite.x, 2 * opposite.y}, !bottom);
    }
}

// In a P picture: the same place of the reference, in the field of the same parity (ISO/IEC 13818-2, 7.6.3.5).
void c_slice_hardware_offhost_idct::predict_without_vectors() {
    record_.wMBtype |= plain_motion_type();
    motion_[FORWARD].reset_predictors();
    set_vector(0, {}, coding_.bottom_field);
}

// In a B picture: the directions of the macroblock before, with the predictors for vectors (7.6.6.3 and 7.6.6.4).
void c_slice_hardware_offhost_idct::repeat_prediction() {
    record_.wMBtype |= plain_motion_type();
    for (const direction_e direction : {FORWARD, BACKWARD}) {
        if (!modes_.has(flag_of(direction))) continue;
        record_.wMBtype |= direction_bit(direction);
        set_vector(direction, in_half_samples(motion_[direction].pmv[0], coding_, direction), coding_.bottom_field);
    }
}

uint32_t c_slice_hardware_offhost_idct::plain_motion_type() const {
    return DXVA_MB_MOTION_TYPE * uint32_t{coding_.field_picture ? MOTION_FIELD : MOTION_FRAME};
}

void c_slice_hardware_offhost_idct::set_vector(int slot, motion_vector_t vector, bool from_bottom_field) {
    record_.MVector[slot] = {static_cast<int16_t>(vector.x), static_cast<int16_t>(vector.y)};
    if (from_bottom_field) record_.wMBtype |= DXVA_MB_FIELD_SELECT << slot;
}

}  // namespace mp2vdec
