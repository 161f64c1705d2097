/*
 * Checks how the desktop device services and the test fake answer yes/no dialogs, and how the
 * desktop ones keep scheduled notifications. A configured answer is not given inside showYesNo but
 * waits in the ServiceQueue until drain runs it. The fake can also hold its dialogs open until the
 * test calls answerDialog.
 */
#include <gtest/gtest.h>

#include "fakes/FakeDeviceServices.h"
#include "platform/app/Settings.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/net/ServiceQueue.h"

namespace zt {
namespace {

TEST(DesktopDeviceServices, HeadlessDialogAnswersAsConfiguredAfterTheCallReturns) {
    // Just the exact text "yes" counts as agreement; "perhaps" is answered like "no".
    for (const char* answer : {"yes", "no", "perhaps"}) {
        auto device = DesktopDeviceServices::fromSettings(Settings{{"headlessDialogAnswer", answer}});
        std::vector<bool> answers;
        device->showYesNo({"Quit the App", "Are you sure you want to do this?"},
                          [&](bool yes) { answers.push_back(yes); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        // The callback refers to this turn's answers, so it has to run before that vector goes out
        // of scope.
        ServiceQueue::drain();
        EXPECT_EQ(answers, std::vector<bool>{std::string(answer) == "yes"}) << answer;
    }
}

TEST(DesktopDeviceServices, NotificationsAreKeptByIdReplacedAndCancelled) {
    DesktopDeviceServices device;
    ASSERT_TRUE(device.notificationsAvailable());
    LocalNotification gift{8888, 43200, 43200, "ticker", "title", "message",
                           {{"coins", 50}, {"name", "Zentorra"}, {"type", "ONE_DAY"}}};
    device.scheduleRepeating(gift);
    device.scheduleRepeating({9999, 10800, 10800, "a", "b", "c", {}});
    gift.title = "again";
    // The id is the key and the later call wins, so three calls with two different ids leave two
    // entries.
    device.scheduleRepeating(gift);
    ASSERT_EQ(device.scheduled().size(), 2u);
    EXPECT_EQ(device.scheduled().at(8888).title, "again");
    EXPECT_EQ(device.scheduled().at(8888).payload["coins"], 50);
    device.cancelNotification(8888);
    device.cancelNotification(1234);  // unknown ids are ignored
    ASSERT_EQ(device.scheduled().size(), 1u);
    EXPECT_TRUE(device.scheduled().count(9999));
}

TEST(DesktopDeviceServices, DesktopIsNeverTakenForIos) {
    DesktopDeviceServices device;
    EXPECT_EQ(device.manufacturer().find("iOS"), std::string::npos);
    EXPECT_TRUE(device.networkReachable());
    device.setAudioPlaybackMode("ambient");  // nothing to do, nothing breaks
}

TEST(FakeDeviceServices, DialogsWaitForTheTestOrAnswerByThemselves) {
    test::FakeDeviceServices device;
    std::vector<bool> answers;
    device.showYesNo({"Quit the App", "?"}, [&](bool yes) { answers.push_back(yes); });
    device.showYesNo({"Second", "?"}, [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(device.pendingDialogs(), 2u);
    EXPECT_TRUE(device.answerDialog(false));
    EXPECT_TRUE(device.answerDialog(true));
    // Both dialogs are answered by now, so false reports that none is waiting.
    EXPECT_FALSE(device.answerDialog(true));
    // The first two dialogs had to wait because no answer was set; with one set, the third needs
    // no answerDialog, just the drain.
    device.dialogAnswer = true;
    device.showYesNo({"Third", "?"}, [&](bool yes) { answers.push_back(yes); });
    ServiceQueue::drain();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    // Answered dialogs stay in the record, so the first can still be looked up.
    EXPECT_EQ(device.dialogs.size(), 3u);
    EXPECT_EQ(device.dialogs[0].title, "Quit the App");
}

}  // namespace
}  // namespace zt
