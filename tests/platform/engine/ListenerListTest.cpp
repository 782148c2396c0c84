#include "platform/engine/ListenerList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace hopscape {
namespace {

// Five listeners A..E subscribed in that order, so a walk calls E first and A last. The one named
// `Remover` takes the listeners in `Removes` off the list when it is called.
struct Crowd {
  struct Member {
    Crowd* Owner;
    char Name;
    void Heard(const int&) { Owner->Calls.push_back(Name); Owner->OnCall(Name); }
  };
  ListenerList<int> List;
  std::vector<Member> Members;
  std::string Calls;
  char Remover = 0;
  std::string Removes;

  Crowd() {
    Members.reserve(5);
    for (char c : std::string("ABCDE")) Members.push_back({this, c});
    for (Member& m : Members) List.Add(Of(m.Name));
  }
  Listener<int> Of(char name) { return Listener<int>::Of<&Member::Heard>(&Members[name - 'A']); }
  void OnCall(char name) {
    if (name != Remover) return;
    for (char r : Removes) EXPECT_TRUE(List.Remove(Of(r))) << r;
    Removes.clear();  // once
  }
};

struct RemovalCase {
  const char* Name;
  char Remover;
  std::string Removes;
  std::string FirstWalk;   // who hears the walk in which the removal happens
  std::string SecondWalk;  // who hears the next one
  friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.Name; }
};

class ListenerListRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(ListenerListRemovalTest, NoOneIsCalledTwiceOrSkipped) {
  const RemovalCase& c = GetParam();
  Crowd crowd;
  crowd.Remover = c.Remover;
  crowd.Removes = c.Removes;
  const std::size_t removed = c.Removes.size();
  crowd.List.Dispatch(1);
  EXPECT_EQ(crowd.Calls, c.FirstWalk);
  EXPECT_EQ(crowd.List.Count(), 5 - removed);
  crowd.Calls.clear();
  crowd.List.Dispatch(2);
  EXPECT_EQ(crowd.Calls, c.SecondWalk);
}

INSTANTIATE_TEST_SUITE_P(
    ListenerList, ListenerListRemovalTest,
    ::testing::Values(RemovalCase{"Itself", 'C', "C", "EDCBA", "EDBA"},
                      RemovalCase{"AnOlderOne", 'C', "A", "EDCB", "EDCB"},
                      RemovalCase{"TheNextOlderOne", 'C', "B", "EDCA", "EDCA"},
                      RemovalCase{"ANewerOne", 'C', "E", "EDCBA", "DCBA"},
                      RemovalCase{"Several", 'C', "EBC", "EDCA", "DA"},
                      RemovalCase{"All", 'C', "ABCDE", "EDC", ""},
                      RemovalCase{"AllFromTheOldest", 'A', "EDCBA", "EDCBA", ""}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.Name); });

TEST(ListenerListTest, RemovalInsideANestedWalkIsSeenByTheOuterOne) {
  Crowd crowd;
  // D publishes again; inside that walk C removes B. The outer walk must then skip B and call
  // no one twice.
  struct Nester {
    Crowd* Owner;
    bool Nested = false;
    void Heard(const int&) {
      if (Nested) return;
      Nested = true;
      Owner->List.Dispatch(2);
    }
  } nester{&crowd};
  crowd.List.Remove(crowd.Of('D'));
  crowd.List.Add(Listener<int>::Of<&Nester::Heard>(&nester));  // newest: heard first
  crowd.Remover = 'C';
  crowd.Removes = "B";
  crowd.List.Dispatch(1);
  // Inner walk: E, C (removes B), A. Outer walk goes on: E, C, A.
  EXPECT_EQ(crowd.Calls, "ECAECA");
  EXPECT_EQ(crowd.List.Count(), 4u);
}

TEST(ListenerListTest, AListenerAddedDuringAWalkWaitsForTheNext) {
  ListenerList<int> list;
  int lateCalls = 0;
  struct Late {
    int* Calls;
    void Heard(const int&) { ++*Calls; }
  } late{&lateCalls};
  struct Adder {
    ListenerList<int>* List;
    Late* ToAdd;
    void Heard(const int&) { List->Add(Listener<int>::Of<&Late::Heard>(ToAdd)); }
  } adder{&list, &late};
  list.Add(Listener<int>::Of<&Adder::Heard>(&adder));
  list.Dispatch(1);
  EXPECT_EQ(lateCalls, 0);
  list.Remove(Listener<int>::Of<&Adder::Heard>(&adder));
  list.Dispatch(2);
  EXPECT_EQ(lateCalls, 1);
}

}  // namespace
}  // namespace hopscape
