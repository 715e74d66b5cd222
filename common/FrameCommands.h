#pragma once

// The main frame's commands that the session document, the host commands
// and the map runtime post to it. The frame's other ids are its own
// (app/FrameIds.h).
namespace FrameCommand {

constexpr int FilePrint = 57607;
constexpr int OnlineHelp = 32866;
constexpr int PhysiciansWeb = 32894;
constexpr int SystemDashboard = 32951;
// The first entry of the recent-site list (the host's 0x9B opens it).
constexpr int RecentSite = 57616;

} // namespace FrameCommand
