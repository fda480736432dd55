#pragma once
// All game records in one include.
#include "model/character.hpp"
#include "model/item.hpp"
#include "model/mount.hpp"
#include "model/place.hpp"
#include "model/player.hpp"
#include "model/realm.hpp"
#include "model/save_data.hpp"
