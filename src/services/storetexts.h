// SPDX-License-Identifier: MIT
// The player's sentences about the top ten's store, for the windows, the
// prompts and the page alike: one wording wherever the table fails.
#pragma once

#include <string>

#include "common/storefailure.h"

namespace vexle {

// "it is read-only"; a system error as the system words it, in English
// whatever the locale, as the sentences around it are.
std::string reasonText(const StoreFailure& failure);

std::string notStoredText(const std::string& tableName, const StoreFailure& failure);
std::string notReadText(const std::string& tableName, const StoreFailure& failure);
// Under a table shown as found that the game could not have written.
std::string notWrittenByGameText(const std::string& tableName, const StoreFailure& failure);
std::string notClearedText(const std::string& tableName, const StoreFailure& failure);

}  // namespace vexle
