#pragma once
// The game's one version number: set in CMakeLists.txt's project(), shown by --version and 关于, and
// carried by the Debian package and the web build.
const char* 游戏版本();
