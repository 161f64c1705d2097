// The settings switches: music and effects mutes for this run, the stored
// game-notifications switch that withdraws the reminders 8888 and 9999, each
// switch showing the state it has just set; taps never close the overlay.
#include "components/overlays/SettingsScreen.h"
#include "components/popups/SettingsPopup.h"
#include "game/ui2/Ui2Fixture.h"

namespace zt::game::test {
namespace {

// Taps the switches of the settings popup and compares three things: the flag or stored value
// behind a switch, the icon it shows, and the reminders on the fake device. Tests open the overlay
// with showAndSettle() and keep the returned popup until they hide the overlay, after which they
// must fetch a new one.
class SettingsOverlayTest : public Ui2Fixture {
protected:
    void SetUp() override {
        Ui2Fixture::SetUp();
        SettingsScreen::init(overlays.get());
        // Both reminders exist before a test begins, so an empty schedule later proves that they
        // were withdrawn.
        for (int id : {8888, 9999}) device->scheduleRepeating({id, 60, 60, "", "", "", {}});
    }
    void TearDown() override {
        SettingsScreen::resetForTests();
        Ui2Fixture::TearDown();
    }
    SettingsPopup* popup() const { return dynamic_cast<SettingsPopup*>(SettingsScreen::currentPopup()); }
    // One second is longer than the slide-in, so the switches are at rest where the taps land.
    SettingsPopup* showAndSettle() {
        SettingsScreen::show();
        ui->seconds(1);
        return popup();
    }
    // Returns the asked name if that texture is shown and "other" if not, so a failed comparison
    // prints the expected icon's name rather than two pointers.
    std::string icon(SettingsToggleButton* b, const char* name) const {
        return b->shownIcon() == ui->assets().getTexture(name) ? name : "other";
    }
};

TEST_F(SettingsOverlayTest, EverySwitchShowsTheStateItHasJustSetAndTheOverlayStaysOpen) {
    auto* p = showAndSettle();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(icon(p->musicToggle(), "musicOnIcon"), "musicOnIcon");
    EXPECT_EQ(icon(p->sfxToggle(), "soundOnIcon"), "soundOnIcon");
    EXPECT_EQ(icon(p->notificationsToggle(), "notifications_on"), "notifications_on");

    ui->tapOn(*p->musicToggle());
    EXPECT_TRUE(SoundManager::isMusicMuted);
    EXPECT_EQ(icon(p->musicToggle(), "musicOffIcon"), "musicOffIcon");
    ui->tapOn(*p->sfxToggle());
    EXPECT_TRUE(SoundManager::isSFXMuted);
    EXPECT_EQ(icon(p->sfxToggle(), "soundOffIcon"), "soundOffIcon");
    EXPECT_TRUE(SoundManager::isMusicMuted) << "each switch changes its own flag only";
    ui->tapOn(*p->musicToggle());
    EXPECT_FALSE(SoundManager::isMusicMuted);
    EXPECT_EQ(icon(p->musicToggle(), "musicOnIcon"), "musicOnIcon");
    ui->seconds(1);
    EXPECT_TRUE(SettingsScreen::isShown());
    // The same pointer shows that the taps changed the popup in place and did not rebuild it.
    EXPECT_EQ(popup(), p);

    // A new run starts with both sounds on; the next showing builds from the flags.
    SoundManager::reset();
    SettingsScreen::hide();
    ui->seconds(1);
    // The effects switch was left off above, so the on icon here can come only from the reset
    // flag. The old popup is gone by now, hence the new pointer.
    p = showAndSettle();
    EXPECT_EQ(icon(p->sfxToggle(), "soundOnIcon"), "soundOnIcon");
}

TEST_F(SettingsOverlayTest, NotificationsSwitchIsStoredAndWithdrawsBothReminders) {
    auto* p = showAndSettle();
    ui->tapOn(*p->notificationsToggle());
    EXPECT_FALSE(LocalNotificationManager::isNotificationsEnabled());
    EXPECT_EQ(icon(p->notificationsToggle(), "notifications_off"), "notifications_off");
    // Compares content and order: 8888 is cancelled first, then 9999, and nothing else.
    EXPECT_EQ(device->cancelled, (std::vector<int>{8888, 9999}));
    EXPECT_TRUE(device->scheduled.empty());

    ui->tapOn(*p->notificationsToggle());
    EXPECT_TRUE(LocalNotificationManager::isNotificationsEnabled());
    EXPECT_EQ(icon(p->notificationsToggle(), "notifications_on"), "notifications_on");
    EXPECT_TRUE(device->scheduled.empty()) << "switching on schedules nothing";

    // The stored value, not a copy in the popup, is what the next showing shows.
    LocalNotificationManager::setNotificationsEnabled(false);
    SettingsScreen::hide();
    ui->seconds(1);
    p = showAndSettle();
    EXPECT_EQ(icon(p->notificationsToggle(), "notifications_off"), "notifications_off");
}

TEST_F(SettingsOverlayTest, OnlyTheCloseButtonCloses) {
    auto* p = showAndSettle();
    ui->tapOn(*p->musicToggle());
    ui->tapOn(*p->notificationsToggle());
    EXPECT_TRUE(SettingsScreen::isShown());
    ui->tapOn(*p->header().closeButton());
    // The overlay counts as hidden from the tap on, while its content stays until the closing fade
    // ends; that is why the count is read a second later.
    EXPECT_FALSE(SettingsScreen::isShown());
    ui->seconds(1);
    EXPECT_EQ(SettingsScreen::contentCount(), 0);
}

}  // namespace
}  // namespace zt::game::test
