// What a backend last presented, and when it presents again.
#include "platform/common/present_tracker.h"

#include <gtest/gtest.h>

namespace {

TEST(PresentTracker, IsDueBeforeTheFirstPresentEvenForVersionZero) {
    const PresentTracker tracker;
    // Version 0 is a version like the others: a tracker that began with 0 as its last one would
    // take the first picture for already shown.
    EXPECT_TRUE(tracker.changed(0));
    EXPECT_FALSE(tracker.picture_unchanged(0));
}

TEST(PresentTracker, IsDueWhenThePictureOrTheCursorChanged) {
    PresentTracker tracker;
    const CursorMark cursor{true, 5, 7, 15};
    tracker.presented(3, cursor);
    EXPECT_FALSE(tracker.changed(3, cursor));
    EXPECT_TRUE(tracker.picture_unchanged(3));
    EXPECT_TRUE(tracker.changed(4, cursor));
    EXPECT_FALSE(tracker.picture_unchanged(4));
    // The cursor alone: the picture needs no repaint.
    EXPECT_TRUE(tracker.changed(3, {false, 5, 7, 15}));
    // Moving the mark by one, 7 to 8, is enough; version 3 still counts as the presented picture.
    EXPECT_TRUE(tracker.changed(3, {true, 5, 8, 15}));
    EXPECT_TRUE(tracker.picture_unchanged(3));
}

TEST(PresentTracker, IsDueAfterWhatWasPresentedWasLost) {
    PresentTracker tracker;
    tracker.presented(3);
    tracker.forget();
    EXPECT_TRUE(tracker.changed(3));
    EXPECT_FALSE(tracker.picture_unchanged(3));
    // After forget, the same version 3 has to be presented again before it counts as shown.
    tracker.presented(3);
    EXPECT_FALSE(tracker.changed(3));
}

} // namespace
