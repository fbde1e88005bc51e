// Script text of parameter, argument and binding lists.
#include "Assignment.h"

#include "Expression.h"

// Joins the items in list order, putting the separator before each item but the first, so an empty
// list gives an empty text.
std::string assignmentListText(const AssignmentList &list)
{
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ", ";
    const Assignment &item = list[i];
    if (!item.name.empty()) {
      text += item.name;
      if (item.expr) text += " = ";
    }
    if (item.expr) text += item.expr->toString();
  }
  return text;
}
