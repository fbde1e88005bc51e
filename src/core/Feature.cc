// The feature registry and its one feature, "text".
#include "Feature.h"

#include "Messages.h"

#include <algorithm>
#include <boost/format.hpp>
#include <iostream>

// Keeps features in a map by name and in a list by order of registration. Constructing a feature
// enters it in both and destroying it takes it out; enable and listAll work on the map.
Feature::Map &Feature::featureMap()
{
  static Map map;
  return map;
}

Feature::List &Feature::featureList()
{
  static List list;
  return list;
}

Feature Feature::textFeature("text", "Enable the <code>text()</code> module.");

Feature::Feature(const std::string &name, const std::string &description)
    : enabled(false), name(name), description(description)
{
  // These calls finish building the registries before a static feature is itself complete, so they
  // are destroyed after it and its destructor can still use them.
  featureMap()[name] = this;
  featureList().push_back(this);
}

Feature::~Feature()
{
  auto it = featureMap().find(name);
  // A later feature of the same name may have taken over the entry, which then has to stay.
  if (it != featureMap().end() && it->second == this) featureMap().erase(it);
  auto &list = featureList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Feature::enable(const std::string &name, bool on)
{
  auto it = featureMap().find(name);
  if (it == featureMap().end()) {
    printMessage(str(boost::format("WARNING: Ignoring request to enable unknown feature '%s'.") % name));
    return;
  }
  it->second->setEnabled(on);
}

void Feature::listAll()
{
  for (const auto &entry : featureMap()) {
    std::cout << "Feature('" << entry.first << "') = " << (entry.second->isEnabled() ? "enabled" : "disabled")
              << std::endl;
  }
}
