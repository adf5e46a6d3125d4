#pragma once
// Runs a play script against the harness, one command a line ('#' starts a
// comment):
//   tap NAME                 press and release at the centre of the active object NAME
//   down X Y | move X Y | up the first touch, reference-screen pixels, origin bottom-left
//   drag X1 Y1 X2 Y2 FRAMES  down, a straight move over FRAMES frames, up
//   frames N                 run N frames
//   wait SECONDS             run that much real time
//   until STATE [SECONDS]    run until GameManager.State is STATE (limit 30 s)
//   focus off | focus on     the app loses or regains focus
//   key escape               the device back key
//   screenshot FILE | dump FILE
// Extra commands (the bot's "jump" and "miss") can be added by name.
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace game
{

class Harness;

class ScriptRunner
{
public:
    // A command gets its arguments and sets `error` when it fails.
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

    explicit ScriptRunner(Harness& harness);

    void AddCommand(const std::string& name, Command command);
    // 0 when every line ran; 3 on the first failing line (the error names it).
    int RunFile(const std::string& path);
    int RunText(const std::string& text, const std::string& sourceName = "script");
    const std::string& error() const { return error_; }

private:
    bool RunLine(const std::vector<std::string>& words, std::string& error);
    void AddBuiltins();

    Harness& harness_;
    std::map<std::string, Command> commands_;
    std::string error_;
};

}  // namespace game
