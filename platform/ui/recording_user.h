// A UserInterface for tests: it records every message box, file request
// and cursor change, answers from a script, and runs queued actions when a
// modal loop waits for input.
#pragma once

#include "ui/user_interface.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace winsim {

class RecordingUser : public UserInterface {
public:
    struct ShownBox {
        HWND owner;
        std::u16string text;
        std::u16string caption;
        UINT type;
    };

    RecordingUser() { SetUserInterface(this); }
    ~RecordingUser() override { SetUserInterface(nullptr); }
    RecordingUser(const RecordingUser&) = delete;
    RecordingUser& operator=(const RecordingUser&) = delete;

    int MessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) override
    {
        boxes.push_back({owner, text, caption, type});
        return IDOK;
    }
    bool ChooseFile(const FileRequest& request, std::u16string* path) override
    {
        fileRequests.push_back(request);
        if (chosenFiles.empty()) return false;
        *path = chosenFiles.front();
        chosenFiles.pop_front();
        return !path->empty();
    }
    void CursorChanged(bool waiting) override { waitCursors += waiting ? 1 : 0; }
    bool WaitForInput(HWND modal) override
    {
        if (actions.empty()) return false;
        auto action = std::move(actions.front());
        actions.pop_front();
        action(modal);
        return true;
    }

    std::vector<ShownBox> boxes;
    std::vector<FileRequest> fileRequests;
    std::deque<std::u16string> chosenFiles;  // an empty one cancels
    int waitCursors = 0;
    std::deque<std::function<void(HWND)>> actions;
};

}  // namespace winsim
