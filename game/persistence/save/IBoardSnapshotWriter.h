#pragma once

namespace KYV {

// The board's owner (the level controller) as the save cycle sees it: before the player
// data is written it rewrites the board snapshot, once the board has been built.
class IBoardSnapshotWriter {
  public:
    virtual ~IBoardSnapshotWriter() = default;
    virtual void SaveGameState() = 0;
};

}  // namespace KYV
