#pragma once

#include "store/files/FileError.h"

#include <gmock/gmock.h>

namespace test {

// That a call throws a sim::FileError of `kind` whose sentence matches `sentence`.
template <typename SentenceMatcher = decltype(testing::_)>
auto throwsFileError(sim::FileError::Kind kind, SentenceMatcher sentence = testing::_) {
    return testing::Throws<sim::FileError>(
        testing::AllOf(testing::Property("kind", &sim::FileError::kind, kind),
                       testing::Property("what", &sim::FileError::what, sentence)));
}

} // namespace test
