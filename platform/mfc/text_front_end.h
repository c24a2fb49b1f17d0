// A screen and a keyboard in text: a person (or a script) runs a wizard
// sheet with it.  Before each command it shows the sheet's caption, the
// page's header, every visible control of the active page with its id,
// text, check and selection, list rows and combo items, and the wizard
// buttons that can be pressed.  Message boxes print as "[caption] text"
// (and wait for Enter when a person is at the keyboard); the file dialog
// asks for a path, other dialogs for their one line.  In a script, bad
// commands are told on the error stream.  It adds nothing to the program's
// behaviour.
#pragma once

#include "ui/user_interface.h"

#include <iosfwd>
#include <string>

namespace winsim {

class TextFrontEnd : public UserInterface {
public:
    enum Result { Finished = 0, Cancelled = 1, ScriptError = 2 };

    // `interactive`: a person types the commands; otherwise they are a
    // script, echoed as they run, and the first bad command ends the run.
    TextFrontEnd(std::istream& in, std::ostream& out, std::ostream& err, bool interactive);

    int MessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) override;
    // The typed path comes back as the system's dialog gives it: a Windows
    // path, joined to the current folder when typed relative to it.
    bool ChooseFile(const FileRequest& request, std::u16string* path) override;
    // A dialog of the platform that asks for one line (a port monitor's
    // new port): false when the answer is empty (Cancel) or the input ends.
    bool AskText(const std::u16string& prompt, std::u16string* answer);
    void CursorChanged(bool waiting) override;
    bool WaitForInput(HWND modal) override;

    // What the run came to: Finished when the sheet closed after Finish;
    // the end of the input cancels the wizard, saying so in the line the
    // cancel command prints, and a page that cannot be written to the
    // output cancels it at that page.
    Result Outcome() const { return outcome_; }

    static const char* HelpText();

private:
    void Show(HWND sheet);
    bool ReadLine(std::string* line);
    // Runs one command; false with a message for a bad one.
    bool Run(HWND sheet, const std::string& line, std::string* error);

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    bool interactive_;
    bool inputEnded_ = false;
    Result outcome_ = Cancelled;
};

}  // namespace winsim
