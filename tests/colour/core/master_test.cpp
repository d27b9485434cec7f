/*
 * Tests a conversion master as its host sees it: refused allocations, reuse of plans, error
 * reports, thread pools and the asynchronous queue. The fixture gives each test a random source
 * picture and a destination, and results are compared with those of a fresh synchronous master. A
 * manual pool lets a test decide when each slice runs, and a recorder notes the order and status
 * of completions. Recorders, pools and pictures are declared before the master that uses them, so
 * that they outlive it.
 */
#include "colour/core/master.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <set>

#include "platform/thread_pool.h"
#include "support/counting_host.h"
#include "support/test_picture.h"

namespace mp2vdec::test {
namespace {

// A refused request logs its specific message first and this general one after it.
constexpr const char* INTERRUPTED = "Frame conversion was interrupted due to invalid input frames or settings.";

// A host's pool that runs its tasks at once, or holds them until told.
class manual_pool final : public IThreadPool {
public:
    // Items are kept after they have run, so the size of the vector is the number of submissions
    // so far.
    void Submit(const ThreadTaskItem* item) override {
        items.push_back(*item);
        if (!holds) run(items.size() - 1);
    }
    void run(size_t index) {
        // A copy, because the function may finish a job and thereby submit another item, and the
        // growing vector would leave a reference dangling. The event is set last, so that whoever
        // waits for it finds the work done.
        const ThreadTaskItem item = items.at(index);
        item.function(item.argument);
        os_event_set(item.event);
    }

    uint32_t TakeAffinityError() override { return 0; }
    void SetThreadCount(int32_t) override { ADD_FAILURE() << "the pool is the host's"; }
    uint32_t GetThreadCount() override { return 0; }

    bool holds = false;
    std::vector<ThreadTaskItem> items;
};

// The host context of a master with a completion callback.
struct completions_t {
    // The count goes up after both entries are stored, so a thread that reads the full count knows
    // they are there. The vectors have no lock and rely on callbacks that do not overlap.
    static void record(void* context, const ucc_frame_t*, const ucc_frame_t*, uint64_t user_data, ucc_status_e status) {
        completions_t& self = *static_cast<completions_t*>(context);
        self.order.push_back(user_data);
        self.statuses.push_back(status);
        ++self.count;
    }

    // The master keeps reporting to this object's address, so the object must neither move nor go
    // away before the master does.
    test_master master(const ucc_master_config_t& config) {
        ucc_callbacks_t callbacks{};
        callbacks.context = this;
        return test_master(&callbacks, {record}, config);
    }

    std::vector<uint64_t> order;
    std::vector<ucc_status_e> statuses;
    std::atomic<size_t> count = 0;
};

class Master : public testing::Test {
protected:
    Master() { source.randomise(); }

    // The reference picture takes over format, size and colour but not padding or skew. That lets
    // samples() be compared between pictures that lie differently in memory.
    std::vector<uint8_t> expected(const test_picture& like, const ucc_settings_t& settings = {}) const {
        test_picture picture(like.frame.format, like.frame.width, like.frame.height);
        picture.frame.colour = like.frame.colour;
        EXPECT_EQ(test_master().convert(picture, source, settings), UCC_OK);
        return picture.samples();
    }

    // The job refers to the samples of both pictures through its frames, so the pictures have to
    // live until the job is complete.
    ucc_job_t job(const test_picture& destination, uint64_t number, const ucc_settings_t& settings) const {
        return {{destination.frame, source.frame, settings}, number};
    }

    counting_host host;
    test_picture source{FORMAT_YV12, 64, 48};
    // Eight lines fewer than the source, so even a conversion with default settings has to scale.
    test_picture result{FORMAT_BGRA, 64, 40};
};

// Refuses allocation 0, then 1, and so on, until a round passes without a refusal and so every
// allocation has had its turn. After a refusal the same master must still be able to do the
// conversion.
TEST_F(Master, SurvivesTheRefusalOfAnyAllocation) {
    test_picture xyz(FORMAT_XYZ8, 32, 16), hdr(FORMAT_P010, 64, 48);
    hdr.frame.colour.transfer = UCC_TRANSFER_PQ;
    const std::pair<test_picture*, ucc_settings_t> CASES[] = {
        {&result, {.slice_count = 3, .sharpness = 10}}, {&xyz, {.slice_count = 1}}, {&hdr, {.slice_count = 1}}};
    for (const auto& [destination, settings] : CASES) {
        const std::vector<uint8_t> right = expected(*destination, settings);
        for (size_t n = 0;; ++n) {
            // Checked at the start of each round, this shows that the round before gave back all
            // its memory, including one whose master could not be created.
            ASSERT_EQ(host.live_blocks(), 0u);
            host.refuse_allocation(n);
            const test_master master(host.callbacks());
            // The refusal hit the creation of the master itself, so there is nothing to convert
            // with.
            if (!master.get()) continue;
            const ucc_status_e status = master.convert(*destination, source, settings);
            if (!host.has_refused()) break;
            ASSERT_EQ(status, UCC_OUT_OF_MEMORY) << n;
            // Fresh noise keeps samples that the failed attempt may have left behind from passing
            // for the right result.
            destination->randomise();
            ASSERT_EQ(master.convert(*destination, source, settings), UCC_OK) << n;
            ASSERT_EQ(destination->samples(), right) << n;
        }
    }
    // Every block is asked for with the hint -1 that the header promises, not with its size and alignment.
    EXPECT_EQ(host.hints(), std::set{CExtAllocator::NO_HINT});
}

TEST_F(Master, PlansAgainOnlyWhenTheRequestChanges) {
    const test_master master(host.callbacks());
    ucc_settings_t settings{.vertical_flip = true, .slice_count = 2, .stripes = {.top = 8}};
    // Takes any new allocation from the host as the sign of a new plan. The master inside
    // expected() is not given this host, so it does not disturb the count.
    const auto plans = [&](const test_picture& destination) {
        const size_t before = host.allocation_count();
        EXPECT_EQ(master.convert(destination, source, settings), UCC_OK);
        EXPECT_EQ(destination.samples(), expected(destination, settings));
        return host.allocation_count() != before;
    };
    EXPECT_TRUE(plans(result));
    EXPECT_FALSE(plans(result));
    // A destination skewed by 32 can use the existing plan, but one skewed by 16 cannot. Going
    // back to the first picture then plans once more, as the latest request was a different one.
    EXPECT_FALSE(plans({FORMAT_BGRA, 64, 40, {.skew = 32}}));
    EXPECT_TRUE(plans({FORMAT_BGRA, 64, 40, {.skew = 16}}));
    EXPECT_TRUE(plans(result));
    // Changes stay in force from here on, so each request differs from the one before it in a
    // single value.
    source.frame.colour.matrix = UCC_MATRIX_BT601;
    EXPECT_TRUE(plans(result));
    source.frame.progressive = 0;
    EXPECT_TRUE(plans(result));
    settings.brightness = 5;
    EXPECT_TRUE(plans(result));
}

// The settings hold the same overlay pointer throughout, so an unchanged address must not be taken
// for an unchanged overlay.
TEST_F(Master, ChecksAnOverlayThatChangesInPlace) {
    const test_master master(host.callbacks());
    ucc_overlay_t overlay{.luma = source.frame.plane[0], .width = 8, .height = 8};
    const ucc_settings_t settings{.overlays = &overlay};
    EXPECT_EQ(master.convert(result, source, settings), UCC_OK);
    // 60 + 8 is 68, beyond the width of 64. The 56 used further down ends exactly at the edge and
    // is valid.
    overlay.x = 60;
    // The second call shows that a refused request is not remembered as one already checked: both
    // messages must come again.
    for (int call = 0; call < 2; ++call) {
        host.errors.clear();
        EXPECT_EQ(master.convert(result, source, settings), UCC_INVALID);
        EXPECT_EQ(host.errors, (std::vector<std::string>{"Overlay x-position is out of range.", INTERRUPTED}));
    }
    overlay.x = 56;
    EXPECT_EQ(master.convert(result, source, settings), UCC_OK);
}

// Refused conversions must reach the callback as well, including one with null settings, and with
// the same status that the call returns.
TEST_F(Master, ReportsEveryConversionToItsCallback) {
    completions_t completions;
    const test_master master = completions.master({});
    test_picture singular(FORMAT_BGRA, 64, 48);
    // No coordinates are supplied for the custom primaries, and the conversion must be refused.
    singular.frame.colour.primaries = UCC_PRIMARIES_CUSTOM;

    EXPECT_EQ(master.convert(result, source), UCC_OK);
    EXPECT_EQ(ucc_master_convert(master.get(), &result.frame, &source.frame, nullptr), UCC_INVALID);
    EXPECT_EQ(master.convert(singular, source), UCC_INVALID);
    EXPECT_EQ(master.convert(result, {FORMAT_R24P, 8, 8}, {.brightness = 1}), UCC_NO_PATH);
    EXPECT_EQ(completions.statuses, (std::vector{UCC_OK, UCC_INVALID, UCC_INVALID, UCC_NO_PATH}));
}

// Of four slices three go to the pool, and the first stays with the calling thread. The
// conversions before and after name no pool, so the final count of 3 also shows that the master
// does not hold on to the host's pool.
TEST_F(Master, RunsAllSlicesButTheFirstOnTheHostsPool) {
    manual_pool pool;
    const test_master master;
    ASSERT_EQ(master.convert(result, source, {.slice_count = 4}), UCC_OK);
    result.randomise();
    ASSERT_EQ(master.convert(result, source, {.slice_count = 4, .thread_pool = &pool}), UCC_OK);
    EXPECT_EQ(result.samples(), expected(result));
    ASSERT_EQ(master.convert(result, source, {.slice_count = 4}), UCC_OK);
    EXPECT_EQ(pool.items.size(), 3u);
}

TEST_F(Master, RefusesCallsAndQueuesOfTheWrongKind) {
    EXPECT_EQ(test_master(nullptr, {}, {.queue_depth = 0, .asynchronous = true}).get(), nullptr);
    // A queue must be at least as deep as there are instances; here 2 is less than 4.
    EXPECT_EQ(test_master(nullptr, {}, {.instance_count = 4, .queue_depth = 2, .asynchronous = true}).get(), nullptr);

    completions_t completions;
    const test_master asynchronous = completions.master({.queue_depth = 1, .asynchronous = true});
    ucc_job_t some = job(result, 0, {});
    EXPECT_EQ(asynchronous.convert(result, source), UCC_NO_PATH);
    // Completed jobs go to the callback here, so there is nothing for a reader to fetch.
    EXPECT_EQ(ucc_master_receive(asynchronous.get(), some), UCC_NO_PATH);
    EXPECT_EQ(ucc_master_submit(test_master().get(), some), UCC_NO_PATH);
    EXPECT_EQ(ucc_master_convert(nullptr, &some.destination, &some.source, &some.settings), UCC_INVALID);
    EXPECT_EQ(completions.count, 0u);
}

using AsynchronousMaster = Master;

// Six jobs meet three instances in a pool that holds its items, so the test itself decides which
// job finishes when.
TEST_F(AsynchronousMaster, DeliversInOrderOfSubmissionUnlessUnordered) {
    for (const bool unordered : {false, true}) {
        manual_pool pool;
        pool.holds = true;
        completions_t completions;
        const test_master master = completions.master({3, 6, true, unordered});
        std::vector<ucc_job_t> jobs;
        for (uint64_t n = 0; n < 6; ++n) jobs.push_back(job(result, n, {.slice_count = 1, .thread_pool = &pool}));
        // A job submitted with a failure status passes through unconverted, and the zero width
        // makes job 2 invalid. Neither takes an instance, but both still have to be delivered in
        // their turn.
        jobs[1].status = UCC_UNCONVERTED;
        jobs[2].source.width = 0;
        for (const ucc_job_t& next : jobs) ASSERT_EQ(ucc_master_submit(master.get(), next), UCC_OK);

        // Jobs 0, 3 and 4 have the instances, and job 5 gets the first that comes back.
        EXPECT_EQ(pool.items.size(), 3u);
        // Items 0, 1 and 2 belong to jobs 0, 3 and 4. Running item 2 finishes job 4 and frees its
        // instance for job 5, which becomes item 3. The jobs therefore finish as 4, 5, 0, 3, after
        // 1 and 2, which were done on submission.
        for (const size_t item : {2, 3, 0, 1}) pool.run(item);
        if (unordered) {
            EXPECT_EQ(completions.order, (std::vector<uint64_t>{1, 2, 4, 5, 0, 3}));
        } else {
            // In order, nothing may be delivered before job 0 is finished, so 1, 2, 4 and 5 are
            // held back.
            EXPECT_EQ(completions.order, (std::vector<uint64_t>{0, 1, 2, 3, 4, 5}));
            EXPECT_EQ(completions.statuses,
                      (std::vector{UCC_OK, UCC_UNCONVERTED, UCC_INVALID, UCC_OK, UCC_OK, UCC_OK}));
        }
    }
}

// To filter its chroma a slice unpacks lines of its neighbours too, whose luma it must drop.
TEST_F(AsynchronousMaster, KeepsEachSliceInsideItsBand) {
    constexpr uint8_t UNWRITTEN = 1, WRITTEN = 2;
    const test_picture packed(FORMAT_YUY2, 16, 24, {.fill = WRITTEN}), planar(FORMAT_YV12, 16, 24, {.fill = UNWRITTEN});
    manual_pool pool;
    pool.holds = true;
    const test_master master(nullptr, {}, {.queue_depth = 1, .asynchronous = true});
    ucc_master_submit(master.get(), {{planar.frame, packed.frame, {.slice_count = 3, .thread_pool = &pool}}});
    pool.run(1);
    for (uint32_t y = 0; y < 24; ++y) EXPECT_EQ(planar.line(0, y)[0], y / 8 == 1 ? WRITTEN : UNWRITTEN) << y;
    // The other slices must run as well, or the job would never end and the master could not be
    // destroyed.
    pool.run(0);
    pool.run(2);
}

// The 24 rounds go four times through each mix of three pools and two endings: waiting for all
// completions, or destroying the master while jobs may still be under way.
TEST_F(AsynchronousMaster, EqualsTheSynchronousOneHoweverSoonItIsDestroyed) {
    constexpr uint32_t JOBS = 12;
    const std::vector<uint8_t> right = expected(result);
    std::vector<uint64_t> in_order(JOBS);
    std::iota(in_order.begin(), in_order.end(), 0);
    SharedThreadPool host_pool(host.allocator(), QUEUE_FIFO, 3, 3, nullptr);
    manual_pool inline_pool;

    for (int round = 0; round < 24; ++round) {
        IThreadPool* const pools[] = {nullptr, &host_pool, &inline_pool};
        std::vector<test_picture> pictures;
        completions_t completions;
        {
            // Twelve jobs go into a queue of four, so submission has to wait for room. Leaving
            // this scope destroys the master, which must complete and report every accepted job
            // before the checks below.
            const test_master master = completions.master({2, 4, true});
            for (uint32_t n = 0; n < JOBS; ++n) {
                // The changing slice count makes the instances plan again on their own pools' threads.
                const ucc_settings_t settings{.slice_count = 1 + n % 3, .thread_pool = pools[round % 3]};
                // The vector may grow while earlier jobs run, which relies on the samples of a
                // picture staying in place when the picture is moved.
                ucc_master_submit(master.get(), job(pictures.emplace_back(FORMAT_BGRA, 64, 40), n, settings));
            }
            while (round % 2 == 0 && completions.count < JOBS) os_sleep(0);
        }
        ASSERT_EQ(completions.order, in_order);
        for (const test_picture& picture : pictures) ASSERT_EQ(picture.samples(), right);
    }
}

// Without a callback the jobs are fetched with ucc_master_receive. Its return value tells whether
// a job was handed over, while the outcome of the conversion is in the job's status.
TEST_F(AsynchronousMaster, HandsJobsToAReaderAndSurvivesTheRefusalOfAnyAllocation) {
    const std::vector<uint8_t> right = expected(result);
    for (size_t n = 0; n == 0 || host.has_refused(); ++n) {
        host.refuse_allocation(n);
        const test_picture first(FORMAT_BGRA, 64, 40), second(FORMAT_BGRA, 64, 40), unread(FORMAT_BGRA, 64, 40);
        const test_master master(host.callbacks(), {}, {1, 2, true});
        if (!master.get()) continue;
        ucc_master_submit(master.get(), job(first, 7, {.slice_count = 2}));
        ucc_master_submit(master.get(), job(second, 8, {.slice_count = 2}));

        ucc_job_t done;
        ASSERT_EQ(ucc_master_receive(master.get(), done), UCC_OK);
        EXPECT_EQ(done.user_data, 7u);
        // Any refusal after the master's creation falls into the first job. The second must then
        // succeed on the same single instance.
        EXPECT_EQ(done.status, host.has_refused() ? UCC_OUT_OF_MEMORY : UCC_OK);
        // Receiving the first job made room in the queue of two. This third one is never fetched,
        // so the master is destroyed with a job left in it.
        ucc_master_submit(master.get(), job(unread, 9, {.slice_count = 2}));
        ASSERT_EQ(ucc_master_receive(master.get(), done), UCC_OK);
        EXPECT_EQ(done.user_data, 8u);
        EXPECT_EQ(second.samples(), right);
    }
}

}  // namespace
}  // namespace mp2vdec::test
