/*
 * The root of message dispatch: its map is empty and has no base, so it ends every chain.
 */
#include "CCmdTarget.h"

const MessageMap* CCmdTarget::GetThisMessageMap() {
  static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
  static const MessageMap map = {nullptr, entries};
  return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
  // Walks from the object's most derived map through each base in turn. The first match wins, so a
  // derived class's entry overrides its base's entry for the same message, code and id.
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base ? map->base() : nullptr) {
    for (const MessageMapEntry* entry = map->entries; entry->thunk != nullptr; ++entry) {
      if (entry->message == message && entry->code == code && entry->firstId <= id && id <= entry->lastId) {
        return entry;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code) {
  const MessageMapEntry* entry = FindMessageEntry(WM_COMMAND, code, id);
  if (entry == nullptr) {
    return FALSE;
  }
  // The thunk gets the id in the low word and the code in the high word, packed the way WM_COMMAND
  // packs them.
  entry->thunk(*this, MAKEWPARAM(static_cast<int>(id), static_cast<int>(code)), 0);
  return TRUE;
}
