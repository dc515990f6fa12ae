#pragma once

class wxPrinter;
class wxPrintout;
class wxWindow;

// Runs one print job of the Print command. The application prints through
// the toolkit's printer with its print dialog; tests install a runner of
// their own that drives the printout on a memory device context, since the
// platform's print dialog cannot be answered and printing without a printer
// would wait for one.
class PrintRunner {
public:
    enum Result { PRINTED, CANCELLED, FAILED };

    virtual ~PrintRunner() = default;
    virtual Result run(wxPrinter& printer, wxWindow* parent, wxPrintout& printout) = 0;

    // The installed runner, or the toolkit's printer when none is.
    static PrintRunner& current();
    // runner is borrowed until replaced; null brings back the toolkit's printer.
    static void install(PrintRunner* runner);
};
