#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "dialogs/FilePathChooser.h"

// Answers every file choice made during its lifetime with answer(request),
// and keeps the requests in order.
class AnsweredFilePathChooser : public FilePathChooser {
public:
    explicit AnsweredFilePathChooser(std::function<FilePathChoice(FilePathRequest const&)> answer)
        : answer(std::move(answer)) {
        install(this);
    }
    // Answers every request with path and the filter the request preselected.
    explicit AnsweredFilePathChooser(wxString path)
        : AnsweredFilePathChooser([path](FilePathRequest const& r) { return FilePathChoice{path, r.filterIndex}; }) {}
    ~AnsweredFilePathChooser() override { install(nullptr); }
    AnsweredFilePathChooser(AnsweredFilePathChooser const&) = delete;
    AnsweredFilePathChooser& operator=(AnsweredFilePathChooser const&) = delete;

    FilePathChoice choose(FilePathRequest const& request) override {
        requests.push_back(request);
        return answer(request);
    }

    std::vector<FilePathRequest> requests;

private:
    std::function<FilePathChoice(FilePathRequest const&)> answer;
};
