// Named experimental capabilities, off unless the user enables them by name.
// Builtin definitions guarded by a disabled feature count as unavailable.
#pragma once

#include <map>
#include <string>
#include <vector>

class Feature
{
public:
  using Map = std::map<std::string, Feature *>;
  using List = std::vector<Feature *>;

  static Feature textFeature;

  Feature(const std::string &name, const std::string &description);
  virtual ~Feature();

  bool isEnabled() const { return enabled; }
  void setEnabled(bool on) { enabled = on; }
  const std::string &getName() const { return name; }
  const std::string &getDescription() const { return description; }

  static void enable(const std::string &name, bool on);
  static void listAll();
  static List::const_iterator begin() { return featureList().begin(); }
  static List::const_iterator end() { return featureList().end(); }

  // The registries are built on first use so that static features may register
  // themselves in any order of static initialisation.
  static Map &featureMap();
  static List &featureList();

private:
  bool enabled;
  std::string name;
  std::string description;
};
