/*
 * Picks a theme's order and loads its sticker set on demand. Callers get the theme's own task,
 * which OnMergeDataLoaded finishes when the loader is done, so requests made during a load share
 * one result. A loaded set is kept for later calls, and a failed load can be tried again.
 */
#include "game/board/catalogue/LevelDataSO.h"

#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"

namespace kyv {

int LevelDataSO::RealOrder() const {
    return Pool::Get<Game>()->themeOrderV2 ? orderV2 : order;
}

eng::AsyncOperationHandle<MergeDataSO> LevelDataSO::GetMergeDataAsync() {
    if (loadedMergeData_) {
        auto done = std::make_shared<eng::AsyncOperationState>();
        done->address = mergeReference.address;
        done->Finish(loadedMergeData_, eng::AsyncOperationStatus::Succeeded, {});
        return eng::AsyncOperationHandle<MergeDataSO>(done);
    }
    if (_loadMergeDataHandle.IsValid()) {
        return _loadMergeDataTask;
    }
    auto task = std::make_shared<eng::AsyncOperationState>();
    task->address = mergeReference.address;
    _loadMergeDataTask = eng::AsyncOperationHandle<MergeDataSO>(task);
    std::shared_ptr<eng::ContentLoader> loader = content_.lock();
    if (!loader) {
        task->Finish(nullptr, eng::AsyncOperationStatus::Failed, "no content loader");
        return _loadMergeDataTask;
    }
    _loadMergeDataHandle = mergeReference.LoadAssetAsync(*loader);
    // The weak pointer expires with the theme, so a load that ends later does not touch a
    // destroyed object.
    std::weak_ptr<int> alive = alive_;
    _loadMergeDataHandle.Completed(
        [this, alive](const eng::AsyncOperationHandle<MergeDataSO>& load) {
            if (!alive.expired()) {
                OnMergeDataLoaded(load);
            }
        });
    return _loadMergeDataTask;
}

void LevelDataSO::OnMergeDataLoaded(const eng::AsyncOperationHandle<MergeDataSO>& load) {
    std::shared_ptr<eng::AsyncOperationState> task = _loadMergeDataTask.state();
    if (load.Status() == eng::AsyncOperationStatus::Succeeded && load.Result()) {
        loadedMergeData_ = load.Result();
        task->Finish(loadedMergeData_, eng::AsyncOperationStatus::Succeeded, {});
        return;
    }
    std::shared_ptr<eng::ContentLoader> loader = content_.lock();
    if (_loadMergeDataHandle.IsValid() && loader) {
        loader->Release(_loadMergeDataHandle);
    }
    // Cleared before the task finishes, so a listener that asks again on failure starts a new load
    // instead of receiving this failed task.
    _loadMergeDataHandle = {};
    task->Finish(nullptr, eng::AsyncOperationStatus::Failed, load.OperationException());
}

}  // namespace kyv
