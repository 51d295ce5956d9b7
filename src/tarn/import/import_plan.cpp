/*
 * Works out a whole import in memory from the names of the source's files, the IDs of the two
 * lists and the entries of the game folder. PlanImport first gathers the data files into a map
 * from member name to index in request.files; the family checks, the patch kinds and the copies
 * all start from that map. The title comes before the ID, because a free ID begins with its first
 * letter. Refusals gather in one Outcome, so several reasons can be told at once, and no copy is
 * planned while that Outcome holds one.
 */
#include "tarn/import/import_plan.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "install/active_record.h"
#include "install/documents.h"
#include "install/file_names.h"
#include "install/game_ids.h"
#include "install/menu_columns.h"
#include "install/patch_ids.h"
#include "install/swap_families.h"
#include "platform/dos/dos_names.h"
#include "platform/terminal/cp437.h"
#include "platform/text/text.h"

namespace td {
namespace {

using install::PatchKind;
using install::SwapFamily;

// The source's data files of the game by member name (upper case).
using DataFiles = std::map<std::string, std::size_t, std::less<>>;

bool HasUpperLetter(const std::string& text) {
  for (char c : text)
    if (c >= 'A' && c <= 'Z') return true;
  return false;
}

// A dot anywhere is enough, so "VSWAP." passes too; the callers still compare the extension after
// it.
bool Extended(const std::string& name) { return name.find('.') != std::string::npos; }

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  // The separator goes in front of a name: of three names, i = 1 gets ", " and i = 2, the last,
  // gets " and ".
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// Goes by the file's name alone, so the folder it lies in does not matter. A file that has the
// game's extension but belongs to no swap family is passed over without a refusal.
DataFiles FindDataFiles(const ImportRequest& request, const std::string& dataId, tarn::Outcome& refusals) {
  DataFiles found;
  for (std::size_t index = 0; index < request.files.size(); ++index) {
    const std::string& name = request.files[index].name;
    const dos_names::NameFields fields = dos_names::SplitAtLastDot(name);
    if (!Extended(name) || !text::EqualIgnoringCase(fields.extension, dataId)) continue;
    if (install::FamilyOfName(fields.name) == nullptr) continue;
    // Upper-casing makes VSWAP and vswap from two folders the same key. emplace keeps the first of
    // them, and `at` then points to that one, so the refusal can name both paths.
    const auto [at, added] = found.emplace(text::UpperCased(fields.name), index);
    if (!added)
      refusals.add("it holds " + at->first + "." + dataId + " twice, as " + ShownName(request.files[at->second].path) +
                   " and as " + ShownName(request.files[index].path) + ": remove the one that is not the patch's");
  }
  return found;
}

// A graphics family is whole with all of its members: without its marker
// the launch script never swaps it in, and a member left out would be the
// game's own one read with the patch's.
void CheckGraphicsFamilies(const DataFiles& found, const std::string& dataId, tarn::Outcome& refusals) {
  for (const SwapFamily& family : install::kSwapFamilies) {
    if (family.supplier != PatchKind::kGraphics) continue;
    std::vector<std::string> has, lacks;
    // The string_view can be looked up as it is because DataFiles compares with std::less<>.
    for (std::string_view member : install::MembersOf(family))
      (found.count(member) ? has : lacks).push_back(std::string(member) + "." + dataId);
    // Only a mixed family is refused: one the patch does not touch has an empty `has`, a whole one
    // an empty `lacks`.
    if (has.empty() || lacks.empty()) continue;
    const std::string marker = std::string(family.marker) + "." + dataId;
    const std::string them = has.size() == 1 ? "it" : "them";
    std::string why = found.count(family.marker)
                          ? "the game would read " + them + " with its own " + Listed(lacks)
                          : "without " + marker + " the launch script never swaps " + them + " in";
    refusals.add("the patch has " + Listed(has) + " but not " + Listed(lacks) + ": " + why);
  }
}

// The levels are MAPHEAD with its maps, GAMEMAPS or MAPTEMP (as the edition
// keeps them): a header without maps would be read with the game's own
// maps, and maps without the header with the game's own header.
void CheckLevels(const DataFiles& found, const std::string& dataId, tarn::Outcome& refusals) {
  const auto has = [&found](std::string_view part) { return found.count(part) > 0; };
  // This runs for a patch of graphics alone too. The answer only decides whether to refuse; the
  // sentences below are worded from the parts that are there.
  const std::vector<std::string> missing = install::MissingForWhole(PatchKind::kLevels, false, has);
  if (missing.empty()) return;
  std::vector<std::string> present;
  for (const char* part : {"MAPHEAD", "GAMEMAPS", "MAPTEMP"})
    if (has(part)) present.push_back(std::string(part) + "." + dataId);
  // GAMEMAPS and MAPTEMP can both be there without MAPHEAD, hence the plural.
  const std::string them = present.size() == 1 ? "it" : "them";
  if (has("MAPHEAD")) {
    refusals.add("the patch has " + Listed(present) + " but not GAMEMAPS." + dataId + " or MAPTEMP." + dataId +
                 ": the game would read it with its own maps");
  } else {
    refusals.add("the patch has " + Listed(present) + " but not MAPHEAD." + dataId + ": the game would read " + them +
                 " with its own MAPHEAD." + dataId);
  }
}

void CheckFamilies(const DataFiles& found, const std::string& dataId, tarn::Outcome& refusals) {
  CheckGraphicsFamilies(found, dataId, refusals);
  CheckLevels(found, dataId, refusals);
}

// A README* file first, else a *.TXT one; the one nearest the top, then by path.
std::optional<std::size_t> FindDocument(const ImportRequest& request, const DataFiles& found) {
  std::optional<std::size_t> best;
  // Tuples compare from the left, so the kind of name outweighs the depth: docs/README.TXT (depth
  // 1) beats INFO.TXT (depth 0), but loses to a README.TXT at the top. The path settles ties, so
  // the choice does not hang on the order of the files.
  auto rank = [&](std::size_t index) {
    const SourceFile& file = request.files[index];
    const auto depth = static_cast<std::size_t>(std::count(file.path.begin(), file.path.end(), '/'));
    return std::tuple(install::DocumentCandidateOf(file.name), depth, file.path);
  };
  for (std::size_t index = 0; index < request.files.size(); ++index) {
    if (install::DocumentCandidateOf(request.files[index].name) == install::DocumentCandidate::kNone) continue;
    // A file already taken as data cannot be the document as well: CopySink keeps one target for
    // each source index, and a second copy of the same index would replace the first target.
    bool data = false;
    for (const auto& [member, at] : found) data = data || at == index;
    if (!data && (!best || rank(index) < rank(*best))) best = index;
  }
  return best;
}

// The letter case of the game's own files.
class FolderCase {
 public:
  FolderCase(const std::vector<std::string>& entries, const std::string& dataId) {
    bool anyUpper = false;
    for (const std::string& entry : entries) {
      const dos_names::NameFields fields = dos_names::SplitAtLastDot(entry);
      if (!Extended(entry) || !text::EqualIgnoringCase(fields.extension, dataId)) continue;
      if (install::FamilyOfName(fields.name) == nullptr) continue;
      // If the folder lists a member in two spellings, the first one is kept.
      own_.emplace(text::UpperCased(fields.name), fields);
      anyUpper = anyUpper || HasUpperLetter(entry);
    }
    // Lower case needs at least one data file of the game and no upper-case letter in any of them.
    // With vswap.wl6 beside MAPHEAD.WL6, or with no data file at all, names stay in upper case.
    lower_ = !own_.empty() && !anyUpper;
  }

  // MEMBER.ID as the game's MEMBER file is spelt, or in the folder's case.
  std::string fileName(const std::string& member, const std::string& id) const {
    // The name and the extension are judged apart: beside a game file Vswap.wl6, the ID L07 gives
    // Vswap.l07, beside VSWAP.WL6 it gives VSWAP.L07.
    const auto own = own_.find(member);
    if (own == own_.end()) return inCase(member + "." + id);
    const bool lowerExtension = !HasUpperLetter(own->second.extension);
    return own->second.name + "." + (lowerExtension ? text::LowerCased(id) : id);
  }
  std::string inCase(const std::string& name) const { return lower_ ? text::LowerCased(name) : name; }

 private:
  std::map<std::string, dos_names::NameFields> own_;
  bool lower_ = false;
};

// The title, and the characters of it that the code page lacks.
std::string Title(const ImportRequest& request, std::vector<cp437::ChangedCharacter>& changed) {
  const std::size_t width =
      static_cast<std::size_t>(install::ColumnsOf(install::MenuFileKind::kGraphics, install::MenuField::kTitle).width);
  // The typed title comes first, then the source's own. One that is blank once converted, cut and
  // trimmed gives way to the next.
  for (const std::optional<std::string>& typed : {request.title, std::optional(request.sourceTitle)}) {
    if (!typed) continue;
    // Drops what an earlier, rejected title left here, so that the changes reported belong to the
    // title returned.
    changed.clear();
    // The cut comes after the conversion because the width counts CP437 characters of one byte
    // each; cutting the UTF-8 could split a character.
    const std::string title = text::RightTrimmed(cp437::TextFromUtf8(*typed, &changed).substr(0, width));
    if (!title.empty()) return title;
  }
  changed.clear();
  return "Imported patch";
}

// Holds the request by reference, so it must not outlive it. The two flags say which lists Verdict
// asks.
struct Lists {
  const ImportRequest& request;
  bool graphics;
  bool levels;
  std::string gameId;
};

// The verdict of the lists the patch goes into, and the list that refused.
install::PatchIdVerdict Verdict(const Lists& lists, const std::string& id, std::string& refusedBy) {
  const std::pair<bool, const std::vector<std::string>*> filled[] = {{lists.graphics, &lists.request.graphicsIds},
                                                                     {lists.levels, &lists.request.levelsIds}};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!filled[i].first) continue;
    const install::PatchIdVerdict verdict = install::CheckPatchId(id, *filled[i].second);
    // Set before the verdict is looked at, so it names a list even when that list accepts the ID;
    // it means something only after a refusal.
    refusedBy = i == 0 ? install::GraphicsListFile(lists.gameId) : install::LevelsListFile(lists.gameId);
    if (verdict != install::PatchIdVerdict::kAccepted) return verdict;
  }
  return install::PatchIdVerdict::kAccepted;
}

// `id` stays empty when the typed text is too long, and may be filled although the ID is refused.
// PlanImport stops on the refusal before the ID names any copy.
void CheckGivenId(const Lists& lists, const std::string& typed, std::string& id, tarn::Outcome& refusals) {
  if (typed.size() > install::kPatchIdWidth) {
    refusals.add("the ID " + typed + " is longer than three characters");
    return;
  }
  id = install::PatchIdCandidate(typed);
  if (id.empty()) {
    refusals.add("an ID has one to three characters");
    return;
  }
  std::string list;
  switch (Verdict(lists, id, list)) {
    case install::PatchIdVerdict::kAccepted: return;
    case install::PatchIdVerdict::kDangerous:
      refusals.add("the ID \"" + typed +
                   "\" is dangerous to use: it is a game's or a program's extension, ORG, "
                   "or has a character other than letters, digits and _ - $ ! # @ ~");
      return;
    case install::PatchIdVerdict::kUsedAlready:
      refusals.add("the ID " + id + " has been used already in " + list + " (no ID of a list may contain it)");
      return;
  }
}

// Any file counts, whatever its name. Only the search for a free ID asks this; with a typed ID,
// CheckTargetsFree refuses just the names that really clash.
bool ExtensionInUse(const std::vector<std::string>& entries, const std::string& extension) {
  for (const std::string& entry : entries)
    if (Extended(entry) && text::EqualIgnoringCase(dos_names::SplitAtLastDot(entry).extension, extension)) return true;
  return false;
}

// "L07": the free ID of `letter` and `number`.
std::string IdOf(char letter, int number) {
  // The padding has to be a std::string: a char added to a bare literal would move a pointer
  // instead of joining text.
  return letter + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// The numbers the free IDs take after their letter.
constexpr int kFirstIdNumber = 1;
// Two digits after the letter keep an ID within three characters.
constexpr int kLastIdNumber = 99;

// The first of L01 ... L99, then A01 ... Z99, with L the first letter of the
// title, that both lists take and that no file of the game folder has as
// its extension.
std::string FreeId(const Lists& lists, const std::string& title) {
  std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const char first = title.empty() ? 'A' : text::UpperAscii(title[0]);
  // The letter also keeps its place in the alphabet, and its second turn finds nothing new. A
  // title starting with a digit adds no letter, so the search begins at A01.
  if (first >= 'A' && first <= 'Z') letters.insert(letters.begin(), first);
  // Verdict skips a list whose flag is false, so both are set here: a patch of graphics alone
  // still gets an ID that the levels list takes.
  const Lists both{lists.request, true, true, lists.gameId};
  for (char letter : letters) {
    for (int number = kFirstIdNumber; number <= kLastIdNumber; ++number) {
      const std::string id = IdOf(letter, number);
      std::string list;
      if (Verdict(both, id, list) != install::PatchIdVerdict::kAccepted) continue;
      if (!ExtensionInUse(lists.request.gameFolder, id)) return id;
    }
  }
  // Reached after at most 27 letters times 99 numbers, 2673 tries; PlanImport turns the empty ID
  // into a refusal.
  return "";
}

// The copies in the launch script's family order, the document last.
std::vector<PlannedCopy> Copies(const DataFiles& found, std::optional<std::size_t> document, const FolderCase& folder,
                                const std::string& id) {
  std::vector<PlannedCopy> copies;
  // Walks the families rather than `found`, whose order would be alphabetical.
  for (const SwapFamily& family : install::kSwapFamilies) {
    const CopyRole role = family.supplier == PatchKind::kGraphics ? CopyRole::kGraphics : CopyRole::kLevels;
    for (std::string_view member : install::MembersOf(family)) {
      const auto at = found.find(member);
      if (at != found.end()) copies.push_back({at->second, folder.fileName(at->first, id), role});
    }
  }
  if (document) copies.push_back({*document, folder.inCase(install::DocumentName(1, id)), CopyRole::kDocument});
  return copies;
}

// Letter case is ignored, as DOS takes readme.l07 and README.L07 for one file.
void CheckTargetsFree(const std::vector<PlannedCopy>& copies, const std::vector<std::string>& gameFolder,
                      tarn::Outcome& refusals) {
  for (const PlannedCopy& copy : copies)
    for (const std::string& entry : gameFolder)
      if (text::EqualIgnoringCase(entry, copy.target))
        refusals.add(entry + " is in the game folder already, and tarn import never writes over a file");
}

}  // namespace

ImportPlan PlanImport(const ImportRequest& request) {
  ImportPlan plan;
  const std::string dataId = install::DataIdOf(request.gameId);
  const DataFiles found = FindDataFiles(request, dataId, plan.refusals);
  // With nothing found the later checks have no subject, so the plan goes back with this reason,
  // its title and ID empty.
  if (found.empty()) {
    plan.refusals.add("it holds no data file of " + request.gameId +
                      ": none of VSWAP, VGAHEAD, VGAGRAPH, VGADICT, AUDIOHED, AUDIOT, MAPHEAD, GAMEMAPS or "
                      "MAPTEMP with the extension ." +
                      dataId + " (in any case, in any folder)");
    return plan;
  }
  CheckFamilies(found, dataId, plan.refusals);
  // FamilyOfName cannot answer null here, as FindDataFiles kept only names that have a family.
  for (const auto& [member, index] : found)
    (install::FamilyOfName(member)->supplier == PatchKind::kGraphics ? plan.graphics : plan.levels) = true;
  plan.title = Title(request, plan.titleChanges);
  // Copies the two flags, so it has to come after the loop that sets them.
  const Lists lists{request, plan.graphics, plan.levels, request.gameId};
  if (request.id) {
    CheckGivenId(lists, *request.id, plan.id, plan.refusals);
  } else {
    plan.id = FreeId(lists, plan.title);
    if (plan.id.empty()) plan.refusals.add("no free ID is left in the lists; give one with --id");
  }
  if (!plan.refusals.ok()) return plan;
  plan.copies = Copies(found, FindDocument(request, found), FolderCase(request.gameFolder, dataId), plan.id);
  CheckTargetsFree(plan.copies, request.gameFolder, plan.refusals);
  // Only the files to be copied are held to the size rule, the document among them. Refusals can
  // still be added here, so filled copies do not mean that the plan is ok.
  for (const PlannedCopy& copy : plan.copies)
    if (std::optional<std::string> refused = DeclaredSizeRefusal(request.files[copy.source]))
      plan.refusals.add(*refused);
  return plan;
}

// Built from the constants FreeId counts with, so the help follows a change of them: X01...X99,
// then A01...Z99.
std::string FreeIdRule() {
  return "the first free one of " + IdOf('X', kFirstIdNumber) + "..." + IdOf('X', kLastIdNumber) +
         " (X the title's first letter), then " + IdOf('A', kFirstIdNumber) + "..." + IdOf('Z', kLastIdNumber);
}

}  // namespace td
