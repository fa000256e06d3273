#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vk2l::win {

// One window per settings store: the first start of vk2l.exe on a store (its registry key) owns
// it; a later start on the same store hands its list file, if it has one, to that window and
// ends. The owner's message-only window takes the file and loads it once the sender is answered.
class SingleWindow {
public:
    // The store's key, as the session uses it (VK2L_REGISTRY_KEY or the launcher's own).
    explicit SingleWindow(const std::string& storeKey);
    ~SingleWindow();
    SingleWindow(const SingleWindow&) = delete;
    SingleWindow& operator=(const SingleWindow&) = delete;

    // True when another window owns the store: the file went to it (when there was one), and
    // this start ends.
    bool handOver(const std::optional<std::filesystem::path>& listFile);
    // This start owns the store: a later start's list files go to open.
    void listen(std::function<void(const std::filesystem::path& file)> open);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::wstring name_;
    HANDLE owner_ = nullptr;
    HWND receiver_ = nullptr;
    std::function<void(const std::filesystem::path&)> open_;
};

} // namespace vk2l::win
