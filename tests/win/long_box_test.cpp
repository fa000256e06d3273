// A box whose text is longer than a screen holds (the conflict question about 120 pairs of mods)
// shows as a task dialog that fits the screen, with the same title and buttons, No by default,
// and the player's answer comes back.
#include "win/win_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <commctrl.h>
#include <thread>

namespace vk2l::test {
namespace {

struct Seen {
    HWND box = nullptr;
};

BOOL CALLBACK findBox(HWND window, LPARAM found)
{
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && std::wstring(title) == L"Warning") {
        reinterpret_cast<Seen*>(found)->box = window;
        return FALSE;
    }
    return TRUE;
}

TEST(LongBox, TheConflictQuestionAboutManyPairsFitsTheScreenAndAnswersAsPressed)
{
    std::string text = "Conflicts detected between :\r\n";
    for (int pair = 0; pair < 120; ++pair)
        text += "- MOD " + std::to_string(pair) + " and OTHER " + std::to_string(pair) + "\r\n";
    text += "\r\nDo you want to continue anyway?";

    for (const auto& [press, answer] : {std::pair{IDYES, Player::Answer::Yes}, std::pair{IDNO, Player::Answer::No}}) {
        std::atomic<bool> fits = false;
        std::atomic<bool> pressed = false;
        std::thread player([&, press = press] {
            Seen seen;
            for (int tries = 0; tries < 200 && seen.box == nullptr; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
                EnumWindows(findBox, reinterpret_cast<LPARAM>(&seen));
            }
            if (seen.box == nullptr)
                return;
            RECT box{};
            RECT room{};
            GetWindowRect(seen.box, &box);
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &room, 0);
            fits = box.bottom - box.top <= room.bottom - room.top;
            SendMessageW(seen.box, TDM_CLICK_BUTTON, static_cast<WPARAM>(press), 0);
            pressed = true;
        });
        const Player::Answer given = win::showBox(nullptr, Player::Kind::Warning, text, Player::Buttons::YesNoDefaultNo);
        player.join();
        ASSERT_TRUE(pressed) << "no box titled Warning showed (Wine's window system could not start?)";
        EXPECT_TRUE(fits) << "the box runs off the screen";
        EXPECT_EQ(given, answer);
    }
}

} // namespace
} // namespace vk2l::test
