#pragma once
// Floating damage numbers: a pooled number per hit, heal, miss or block, styled by kind and sent
// off as a small physics body. So far the kind's text and motion; its font, gradient and outline
// come with the HUD text work.
#include <string>

#include "core/object_pooler.h"
#include "core/singleton.h"

class FloatImg : public Singleton<FloatImg> {
 public:
  eng::Ref<SimpleObjectPooler> objectPooler;
  eng::Ref<eng::Object> go;  // fired last
  bool isOn = false;

  void OnStart() override;
  void FloatNumber(eng::Vec3 position, int type, int num);
};

class FloatNumber : public eng::Component {
 public:
  std::string text;  // what the number shows

  void Fire(int type, int num);
  void Kinematic05();
  void Dynamic110();
  void Dynamic215();
};
