// The member writers of a finish and an award kind: the stored texts, never display names,
// with a comma before every member but the first.
#include <gtest/gtest.h>

#include "app/shared/json_entries.hpp"

namespace quill::app {
namespace {

TEST(LegendsJson, FinishAndAwardKindMembersWriteTheirTexts) {
  json::Writer w;
  w.begin_object();
  json_finish_entry(w, "finish", Finish::None);
  json_finish_entry(w, "best", Finish::Champion);
  json_award_kind_entry(w, AwardKind::AllAmerican);
  w.end_object();
  EXPECT_EQ(w.take(), R"({"finish":"none","best":"champion","kind":"all_american"})");
}

}  // namespace
}  // namespace quill::app
