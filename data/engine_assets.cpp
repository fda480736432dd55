/*
 * Adapts the engine's asset store to the table reader, turning its AssetError into 数据表错误.
 */
#include "data/engine_assets.hpp"

#include "engine/assets.hpp"

文本资源读取 引擎资源(engine::Assets& 资源) {
    return [&资源](const std::string& 路径) {
        try {
            return 资源.text(路径)->text;
        } catch (const engine::AssetError& e) {
            throw 数据表错误(路径 + ".xml", 0, "", "", e.what());
        }
    };
}
