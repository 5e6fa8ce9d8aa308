// What the wire must show after any fault: whole frames with right counts
// and checksums, of which only the very last may be cut short, and the
// payloads of a load in order.
#ifndef SCANFILL_TESTS_FAULTS_WIRE_CHECKS_H
#define SCANFILL_TESTS_FAULTS_WIRE_CHECKS_H

#include "scanner_sim/frame_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every frame intact, except that the last one may have been cut short by
// the end of the line (its start byte right, its count not complete).
testing::AssertionResult noCorruptFrame(const std::vector<scanner_sim::Frame> &frames);

// The payloads of the intact frames, in order.
std::vector<std::string> intactPayloads(const std::vector<scanner_sim::Frame> &frames);

// The payloads a complete load of these channel lines sends, given as the
// texts after the channel header ("C5^F146.5200^DS"), opening and closing
// payload included.
std::vector<std::string> loadOf(const std::vector<std::string> &dataTexts);

// The console lines that begin with "Snd".
size_t progressLineCount(const std::vector<std::string> &lines);

#endif
