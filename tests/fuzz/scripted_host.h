// A host that does with a decoder what a fuzzer's input tells it to, and reads all that it is given.
//
// An input is a script followed by a stream, which starts at the first sequence header. So every stream is an input.
// Each input is run twice, and the host must see the same both times although new memory holds another pattern and only
// the first run makes the calls that have to be refused.
#pragma once

#include <optional>

#include "fuzz/chosen_pictures.h"
#include "fuzz/transcript.h"
#include "support/counting_host.h"
#include "support/test_decoder.h"

namespace mp2vdec::test {

enum class run_e { FIRST, SECOND };

struct scripted_input_t {
    scripted_input_t(std::span<const uint8_t> input, run_e which);

    const run_e run;
    const std::span<const uint8_t> stream;
    choices choose;
    counting_host memory;
    transcript seen;
};

// A subpicture on buffers of exactly its size.
struct chosen_subpicture_t {
    explicit chosen_subpicture_t(choices& choose);
    chosen_subpicture_t(const chosen_subpicture_t&) = delete;

    std::vector<uint8_t> bitmap, colours, contrasts;
    mp2vdec_subpicture_t record{};
};

class scripted_host {
public:
    scripted_host(scripted_input_t& input, test_decoder& decoder)
        : input_(input), choose_(input.choose), seen_(input.seen), decoder_(decoder) {}
    virtual ~scripted_host() = default;

    // Follows the script, then plays what is left of the stream.
    void run();

    // After a reset, a sound stream must decode as on a new decoder. Threading and export stay as the script left them.
    void require_recovery();

protected:
    virtual void step();
    virtual decoded_picture_t output_picture(uint32_t status) { return decoder_.output_picture(status); }

    scripted_input_t& input_;
    choices& choose_;
    transcript& seen_;

private:
    void push(size_t size);
    void on_status(uint32_t status);
    void start_decoding();
    void change_a_setting();
    void deliver();
    void misuse();
    void read_information();
    void read_user_data(const mp2vdec_user_data_t& user_data);
    void read_metadata();

    test_decoder& decoder_;
    size_t position_ = 0;
    size_t pushed_ = 0;
    bool reference_idct_asked_ = false;
    std::optional<test_picture> automatic_picture_;
};

// `run` takes a scripted_input_t.
void run_twice(std::span<const uint8_t> input, auto run) {
    scripted_input_t first(input, run_e::FIRST), second(input, run_e::SECOND);
    run(first);
    run(second);
    first.seen.require_same(second.seen);
}

}  // namespace mp2vdec::test
