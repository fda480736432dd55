#pragma once
#include "data/xml_reader.hpp"

namespace engine {
class Assets;
}

// The tables read through the engine's asset store (which must outlive the reader); a missing or
// unsafe path becomes a 数据表错误 naming the table's file.
文本资源读取 引擎资源(engine::Assets& 资源);
