#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

// The rate pop-up "PopUpRate": star buttons numbered from 1 and a decline button. A star lights the stars up to
// it, opens the store page, closes the pop-up and remembers ("alreadyRated" = 1); declining remembers and closes.
class Rate : public engine::Component {
public:
  static constexpr const char* kStarsHolder = "AnimationHolder/Body/ContentHolder/StarsHolder";

  // The store page opened by a star; taken from rateUrlAndroid at start. Opened only through the engine's
  // URL allow-list.
  std::string rateURL;
  std::string rateUrlAndroid;
  std::string rateUrlIOS;
  std::string rateUrlWinPhone;
  std::string rateUrlWinStore;
  std::string rateUrlMAC;

  static inline int appStartedNumber = 0;
  static inline int alreadyRated = 0;

  // Set by the first star touch; further touches are ignored.
  bool rateClicked = false;

  void Start() override { rateURL = rateUrlAndroid; }
  void RateClicked(int number);
  engine::Routine ActivateStars(int number);
  void NoThanks();
  void ShowRateMenu();
  void HideRateMenu(engine::GameObject* menu);

  // The star image of star i ("StarBG<i>/Star<i>" under the stars holder), or null.
  engine::GameObject* Star(int i) const;

private:
  void Remember();
};
