#include "shell/list_paging.h"

namespace td {

std::int16_t ListPageTop(int selection) {
  const int zeroBased = selection - 1;
  const int page = zeroBased >= 0 ? zeroBased / kListPageRows : -((-zeroBased + kListPageRows - 1) / kListPageRows);
  return static_cast<std::int16_t>(page * kListPageRows + 1);
}

void ListPaging::settle(std::int16_t& selection, int count) {
  pageTop = ListPageTop(selection);
  if (pageUpMark) selection = pageTop;
  if (pageDownMark && selection < count) selection = pageTop;
  pageUpMark = false;
  pageDownMark = false;
}

}  // namespace td
