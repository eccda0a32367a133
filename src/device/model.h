// The one handheld model the suite supports. Shared with the handheld
// simulator, so this header depends on nothing.
#pragma once

// Its identification text starts with these five digits.
constexpr char kZp75ModelCode[] = "75120";
// Model key: names the model in package file names and in ovalo.cfg.
constexpr char kZp75ModelKey[] = "zp75";
