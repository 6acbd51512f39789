#include "app/db/kept_reads.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

namespace quill::db {
namespace {

// Never destroyed: keepers that are statics of their functions go at exit in any order.
struct Keepers {
  std::mutex mutex;
  std::vector<Keeper*> all;
};
Keepers& keepers() {
  static auto* k = new Keepers;
  return *k;
}

}  // namespace

Keeper::Keeper() {
  Keepers& k = keepers();
  std::lock_guard lock(k.mutex);
  k.all.push_back(this);
}

Keeper::~Keeper() {
  Keepers& k = keepers();
  std::lock_guard lock(k.mutex);
  std::erase(k.all, this);
}

void let_go_of_every_kept_read() {
  Keepers& k = keepers();
  std::lock_guard lock(k.mutex);
  for (Keeper* keeper : k.all) keeper->let_go();
}

}  // namespace quill::db
