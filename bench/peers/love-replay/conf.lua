-- The window is opened by main.lua once the dump's screen size is known.
function love.conf(t)
  t.window = nil
  t.modules.audio = false
  t.modules.sound = false
  t.modules.physics = false
  t.modules.joystick = false
  t.modules.video = false
end
