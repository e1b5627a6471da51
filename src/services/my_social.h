#pragma once
// The game's links to the outside: leaderboard sign-in at start and the best score after every
// game, the leaderboard screen, sharing a score with a screenshot through the platform's share
// intent, and the store page and the maker's pages.

#include <string>

#include "engine/flow/routine.h"
#include "src/core/my_singleton.h"
#include "src/services/my_social_links.h"

class MySocial : public MySingleton<MySocial> {
 public:
  // True while a screenshot share is being prepared: a second one is dropped meanwhile.
  bool isProcessing = false;
  const MySocialLinks* myLinks = nullptr;  // the scene's link settings

  void MyGameCenter_Authenticate();
  void MyGameCenter_Start();
  void MyGameCenter_ProcessAuthentication(bool success);
  void MyGameCenter_ReportScore(const std::string& leaderboardName, float score);
  void MyOpenLeaderboard();

  void MyShare_Score(int score);
  void MyShareImage_Android(int score);
  std::string MyShareScoreText(int score) const;
  std::string MyGameName() const;
  std::string MyAppURL() const;

  void MyRate();
  void MyOpenFacebook();
  void MyOpenTwitter();
  void MyOpenQuellmoor();
  void MyLog(const std::string& message) { (void)message; }

  // The folder screenshots go to; the app's data folder.
  static std::string MyScreenshotFolder();

  void Start() override;

 private:
  engine::Routine MyShare_TakeSnapshot(int score);
  engine::Routine ShareScreenshot_Android(int score);
  // Opens an app-scheme link, and the web address too unless the app link was taken up.
  void MyOpenProfile(const std::string& appLink, const std::string& webAddress);
  static bool MyOpenURL(const std::string& url);
  const MySocialLinks& Links() const;
};
