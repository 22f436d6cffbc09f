/*
 * Checks the rules behind the ID-type list of the selection screen: which capture type a type's
 * name picks, which types a state keeps from its country's list, how rows of the ID-type file
 * become a country-to-types map, and how the type-ahead filter marks matching items. None of this
 * needs a screen. Each rule is called directly, either as a free function or as a static member of
 * HomeViewController.
 */
#include <gtest/gtest.h>

#include "flow/home/HomeViewController.h"
#include "flow/home/IdTypeRule.h"

namespace kandorell {
namespace {

using Types = std::vector<std::string>;

// A name with "passport" in any case wins even beside card words, so "Passport Card" gives
// passport. "Residence Permit" gives id only because of the letters inside "Residence". Names
// matching neither, including the empty name, fall through to anyid.
TEST(IdTypeRule, PassportWinsThenCardWordsThenAnyDocument) {
  const std::vector<std::pair<std::string, CaptureType>> cases{
      {"Residence Permit", CaptureType::id},  // "id" inside "Residence"
      {"Passport Card", CaptureType::passport},
      {"PASSPORT", CaptureType::passport},
      {"Employment Pass", CaptureType::id},
      {"Birth Certificate", CaptureType::anyid},
      {"MyKad", CaptureType::id},
      {"", CaptureType::anyid},
  };
  for (const auto& [text, kind] : cases)
    EXPECT_EQ(captureTypeForIdType(text), kind) << text;
}

// In each of the three countries one state keeps the whole list and the others lose one type: Ohio
// drops "Weapon Permit", Victoria drops "Proof of Age Card" and Yukon drops "Public Services
// Card". Results come back sorted. India, Pakistan and Mexico are only sorted, and a country
// without a rule, such as Nigeria, gets an empty list whatever it is given.
TEST(IdTypeRule, StatesWithholdOneTypeExceptTheOneStateThatIssuesAll) {
  const Types us{"Weapon Permit", "Passport", "Driver's License"};
  const Types australia{"Proof of Age Card", "Passport"};
  const Types canada{"Public Services Card", "Passport"};
  struct Case {
    std::string country, state;
    Types list, expected;
  };
  const std::vector<Case> cases{
      {"United States of America", "Texas", us, {"Driver's License", "Passport", "Weapon Permit"}},
      {"United States of America", "Ohio", us, {"Driver's License", "Passport"}},
      {"Australia", "South Australia", australia, {"Passport", "Proof of Age Card"}},
      {"Australia", "Victoria", australia, {"Passport"}},
      {"Canada", "British Columbia", canada, {"Passport", "Public Services Card"}},
      {"Canada", "Yukon", canada, {"Passport"}},
      {"India", "Kerala", {"b", "a"}, {"a", "b"}},
      {"Pakistan", "Punjab", {"b", "a"}, {"a", "b"}},
      {"Mexico", "Baja", {"b", "a"}, {"a", "b"}},
      {"Nigeria", "Lagos", {"a"}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(idTypesForState(c.country, c.state, c.list), c.expected) << c.country << c.state;
}

// The rows feed one map in order. Only the first cell is read and split at commas. Its first piece
// is the country key, kept untrimmed, so "Togo " and "Togo" are separate keys. A later row for the
// same key replaces the earlier list. Rows whose key is empty add nothing, and a key alone, as
// with "Chad", maps to an empty list.
TEST(IdTypeRule, FileRowsTrimTypesDropEmptyPiecesAndLaterRowsReplace) {
  HomeViewController::CountryIds ids;
  for (const std::vector<std::string>& row : std::vector<std::vector<std::string>>{
           {"Ghana, Passport,,Voter ID ,", "ignored"},
           {"Togo,Passport,   ,Permit"},
           {"Togo ,Card"},
           {"Togo,Card", ""},
           {""},
           {",,,"},
           {"Chad"},
       })
    HomeViewController::parseCountryIdRow(row, ids);
  EXPECT_EQ(ids, (HomeViewController::CountryIds{{"Ghana", {"Passport", "Voter ID"}},
                                                 {"Togo", {"Card"}},
                                                 {"Togo ", {"Card"}},
                                                 {"Chad", {}}}));
  // Empty pieces are dropped before trimming, so a piece of only spaces survives and then trims to
  // an empty type. The first map hid this because the later Togo row replaced that list.
  HomeViewController::CountryIds spaces;
  HomeViewController::parseCountryIdRow({"Togo,Passport,   ,Permit"}, spaces);
  EXPECT_EQ(spaces.at("Togo"), (Types{"Passport", "", "Permit"}));
}

// The result has one entry per item, in place: the item itself when it contains the text ignoring
// case, nullopt otherwise. With "AN", Canada and Ghana are kept and Chad is not. Empty text gives
// three nullopts.
TEST(IdTypeRule, TypeAheadKeepsContainingItemsIgnoringCaseAndTheEmptyTextMatchesNone) {
  const Types items{"Canada", "Ghana", "Chad"};
  EXPECT_EQ(HomeViewController::keepMatchingItems(items, "AN"),
            (std::vector<std::optional<std::string>>{"Canada", "Ghana", std::nullopt}));
  EXPECT_EQ(HomeViewController::keepMatchingItems(items, ""),
            (std::vector<std::optional<std::string>>(3)));
}

}  // namespace
}  // namespace kandorell
