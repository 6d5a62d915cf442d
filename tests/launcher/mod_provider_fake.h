// A mod provider for the mod page tests: packages, features, options,
// choices, resources and diagnostics held in vectors, every change recorded,
// and scripted refusals with the provider's own error text.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "mods/mod_launcher_provider.h"

struct FakeModProvider {
  struct Feature {
    RevozeLauncherCModFeature rec;
    std::vector<RevozeLauncherCModOption> options;
    std::vector<RevozeLauncherCModResource> resources;
    std::vector<RevozeLauncherCModDiagnostic> diagnostics;
  };
  struct Package {
    RevozeLauncherCModPackage rec;
    std::vector<RevozeLauncherCModVersion> versions;
  };
  std::vector<Package> packages;
  std::vector<Feature> features;
  std::vector<RevozeLauncherCModChoice> choices;  // for every choice option
  std::vector<std::string> calls;                 // "enable pkg/feat 1", "option ... = v", ...
  std::string error = "";
  int refuse_enable_at = -1;  // the n-th feature_enable call (from 0) fails
  int enable_calls = 0;
  bool refuse_paths = false;
  bool refuse_commit = false;
  RevozeLauncherCModProvider table{};

  FakeModProvider() {
    table.user = this;
    table.package_count = [](void *u) { return int(self(u)->packages.size()); };
    table.package_get = [](void *u, int i, RevozeLauncherCModPackage *out) {
      auto &v = self(u)->packages;
      if (i < 0 || size_t(i) >= v.size()) return 0;
      *out = v[size_t(i)].rec;
      return 1;
    };
    table.version_count = [](void *u, const char *id) {
      for (auto &p : self(u)->packages)
        if (!strcmp(p.rec.id, id)) return int(p.versions.size());
      return 0;
    };
    table.version_get = [](void *u, const char *id, int i, RevozeLauncherCModVersion *out) {
      for (auto &p : self(u)->packages)
        if (!strcmp(p.rec.id, id) && i >= 0 && size_t(i) < p.versions.size()) {
          *out = p.versions[size_t(i)];
          return 1;
        }
      return 0;
    };
    table.select = [](void *u, const char *id, const char *version) {
      self(u)->calls.push_back(std::string("select ") + id + " " + version);
      return 1;
    };
    table.remove = [](void *u, const char *id, const char *version) {
      FakeModProvider *f = self(u);
      f->calls.push_back(std::string("remove ") + id + " " + version);
      for (size_t i = 0; i < f->packages.size(); i++)
        if (!strcmp(f->packages[i].rec.id, id)) {
          f->packages.erase(f->packages.begin() + long(i));
          return 1;
        }
      return 0;
    };
    table.install = [](void *u, const char *path) {
      self(u)->calls.push_back(std::string("install ") + path);
      return self(u)->error.empty() ? 1 : 0;
    };
    table.commit = [](void *u, const char *rom) {
      self(u)->calls.push_back(std::string("commit ") + rom);
      return self(u)->refuse_commit ? 0 : 1;
    };
    table.error = [](void *u) { return self(u)->error.c_str(); };
    table.feature_count = [](void *u) { return int(self(u)->features.size()); };
    table.feature_get = [](void *u, int i, RevozeLauncherCModFeature *out) {
      auto &v = self(u)->features;
      if (i < 0 || size_t(i) >= v.size()) return 0;
      *out = v[size_t(i)].rec;
      return 1;
    };
    table.feature_option_get = [](void *u, const char *pkg, const char *id, int i,
                                  RevozeLauncherCModOption *out) {
      Feature *f = self(u)->find(pkg, id);
      if (!f || i < 0 || size_t(i) >= f->options.size()) return 0;
      *out = f->options[size_t(i)];
      return 1;
    };
    table.feature_choice_get = [](void *u, const char *, const char *, const char *, int i,
                                  RevozeLauncherCModChoice *out) {
      auto &v = self(u)->choices;
      if (i < 0 || size_t(i) >= v.size()) return 0;
      *out = v[size_t(i)];
      return 1;
    };
    table.feature_enable = [](void *u, const char *pkg, const char *id, int on) {
      FakeModProvider *s = self(u);
      s->calls.push_back(std::string("enable ") + pkg + "/" + id + " " + std::to_string(on));
      if (s->enable_calls++ == s->refuse_enable_at) return 0;
      Feature *f = s->find(pkg, id);
      if (!f) return 0;
      f->rec.enabled = on;
      return 1;
    };
    table.feature_set_option = [](void *u, const char *pkg, const char *id, const char *opt,
                                  const char *value) {
      FakeModProvider *s = self(u);
      s->calls.push_back(std::string("option ") + pkg + "/" + id + "/" + opt + " = " + value);
      Feature *f = s->find(pkg, id);
      if (!f || !s->error.empty()) return 0;
      for (auto &o : f->options)
        if (!strcmp(o.id, opt)) snprintf(o.value, sizeof o.value, "%s", value);
      return 1;
    };
    table.diagnostic_count = [](void *u, const char *pkg, const char *id) {
      Feature *f = self(u)->find(pkg, id);
      return f ? int(f->diagnostics.size()) : 0;
    };
    table.diagnostic_get = [](void *u, const char *pkg, const char *id, int i,
                              RevozeLauncherCModDiagnostic *out) {
      Feature *f = self(u)->find(pkg, id);
      if (!f || i < 0 || size_t(i) >= f->diagnostics.size()) return 0;
      *out = f->diagnostics[size_t(i)];
      return 1;
    };
    table.archive_extension = ".vexalmod";
    table.archive_description = "VididUdurav mod package (.vexalmod)";
    table.feature_resource_count = [](void *u, const char *pkg, const char *id) {
      Feature *f = self(u)->find(pkg, id);
      return f ? int(f->resources.size()) : 0;
    };
    table.feature_resource_get = [](void *u, const char *pkg, const char *id, int i,
                                    RevozeLauncherCModResource *out) {
      Feature *f = self(u)->find(pkg, id);
      if (!f || i < 0 || size_t(i) >= f->resources.size()) return 0;
      *out = f->resources[size_t(i)];
      return 1;
    };
    table.feature_resource_set_path = [](void *u, const char *pkg, const char *id,
                                         const char *res, const char *path) {
      FakeModProvider *s = self(u);
      s->calls.push_back(std::string("path ") + res + " = " + path);
      Feature *f = s->find(pkg, id);
      if (!f || s->refuse_paths) return 0;
      for (auto &r : f->resources)
        if (!strcmp(r.id, res)) snprintf(r.path, sizeof r.path, "%s", path);
      return 1;
    };
  }

  static FakeModProvider *self(void *u) { return static_cast<FakeModProvider *>(u); }
  Feature *find(const char *pkg, const char *id) {
    for (auto &f : features)
      if (!strcmp(f.rec.package_id, pkg) && !strcmp(f.rec.id, id)) return &f;
    return nullptr;
  }
  Feature &add_feature(const char *pkg, const char *id, const char *name, const char *group = "") {
    Feature f{};
    snprintf(f.rec.package_id, sizeof f.rec.package_id, "%s", pkg);
    snprintf(f.rec.package_name, sizeof f.rec.package_name, "%s Pack", pkg);
    snprintf(f.rec.id, sizeof f.rec.id, "%s", id);
    snprintf(f.rec.name, sizeof f.rec.name, "%s", name);
    snprintf(f.rec.group, sizeof f.rec.group, "%s", group);
    features.push_back(f);
    return features.back();
  }
  Package &add_package(const char *id, const char *name, const char *version = "1.0") {
    Package p{};
    snprintf(p.rec.id, sizeof p.rec.id, "%s", id);
    snprintf(p.rec.name, sizeof p.rec.name, "%s", name);
    snprintf(p.rec.version, sizeof p.rec.version, "%s", version);
    packages.push_back(p);
    return packages.back();
  }
  static RevozeLauncherCModOption option(const char *id, const char *label, int type,
                                         const char *value) {
    RevozeLauncherCModOption o{};
    snprintf(o.id, sizeof o.id, "%s", id);
    snprintf(o.label, sizeof o.label, "%s", label);
    snprintf(o.value, sizeof o.value, "%s", value);
    o.type = type;
    return o;
  }
  static RevozeLauncherCModResource resource(const char *id, const char *label, int required,
                                             const char *path = "") {
    RevozeLauncherCModResource r{};
    snprintf(r.id, sizeof r.id, "%s", id);
    snprintf(r.label, sizeof r.label, "%s", label);
    snprintf(r.path, sizeof r.path, "%s", path);
    r.required = required;
    return r;
  }
};
