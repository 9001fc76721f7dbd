#pragma once

namespace brillor {

// The program's way out, as a close of the main window asks for it.
class QuitPort {
public:
    virtual ~QuitPort() = default;
    // Runs the quit sequence (it asks the operator and ends the program itself when
    // confirmed) and answers true; answers false once the program is ending, when the
    // window simply closes.
    virtual bool quitFromWindowClose() = 0;
};

} // namespace brillor
