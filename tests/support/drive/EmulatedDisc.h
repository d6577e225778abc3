// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The disc in the emulated drive: a raw image of 2352-byte sectors (CD-DA, and MODE1/2352 data
// tracks), laid out by the cue sheet beside it. Only what a pressed disc's table of contents
// holds is read from the sheet: each track's INDEX 01, whether it is audio, and its FLAGS PRE.
// Two lines of the test's own make the table of contents lie as copy-protected and
// mis-mastered discs' do: "REM TOC-LEADOUT mm:ss:ff" is the lead-out it reports (the sectors
// that can be read still end where the image ends), and "REM SESSION 2" before a TRACK starts
// a second session there.

#include <cstdint>
#include <string>
#include <vector>

namespace tuvo::emulated {

inline constexpr int kRawSectorBytes = 2352;

struct DiscTrack {
  int number = 0;
  long start = 0;  // logical block address of its INDEX 01
  bool audio = true;
  bool preEmphasis = false;  // FLAGS PRE: the control field's pre-emphasis bit
  // REM Q-FLAGS PRE (the test's own): pre-emphasis in the Q sub-channel only, as some pressings
  // have it, and not in the table of contents.
  bool preEmphasisInQ = false;
  int session = 1;
};

class EmulatedDisc {
 public:
  // Reads the sheet; an empty disc (no tracks) when it cannot.
  static EmulatedDisc fromSheet(const std::string& sheetPath);

  bool empty() const { return tracks_.empty(); }
  const std::vector<DiscTrack>& tracks() const { return tracks_; }
  long leadOut() const { return leadOut_; }  // where the readable sectors end
  long reportedLeadOut() const { return reportedLeadOut_ < 0 ? leadOut_ : reportedLeadOut_; }
  // The first track of the last session, or nothing for a disc of one session.
  const DiscTrack* lastSessionStart() const;
  // The track that holds this block, or nullptr outside the program area.
  const DiscTrack* trackAt(long block) const;
  // count raw sectors from block into out; false when the image cannot give them.
  bool read(long block, int count, std::uint8_t* out) const;

 private:
  std::string image_;
  std::vector<DiscTrack> tracks_;
  long leadOut_ = 0;
  long reportedLeadOut_ = -1;
};

}  // namespace tuvo::emulated
