/*
 * An installed runner, if any, runs each print job; otherwise the toolkit runner shows the print
 * dialog.
 */
#include "shell/PrintRunner.h"

#include <wx/print.h>

namespace {

class ToolkitPrintRunner : public PrintRunner {
public:
    Result run(wxPrinter& printer, wxWindow* parent, wxPrintout& printout) override {
        if (printer.Print(parent, &printout, true)) {
            return PRINTED;
        }
        // Only the toolkit's last error tells a cancelled dialog from a failure.
        return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? CANCELLED : FAILED;
    }
};

ToolkitPrintRunner toolkitRunner;
PrintRunner* installed = nullptr;

}  // namespace

PrintRunner& PrintRunner::current() {
    return installed ? *installed : toolkitRunner;
}

void PrintRunner::install(PrintRunner* runner) {
    installed = runner;
}
