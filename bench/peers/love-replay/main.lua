-- Draws the frames of a tailhop draw dump (`tailhop --dump-draws FILE`, the
-- format is described in the game's engine/render/DrawDump.h) with the same
-- PNGs and the same calls, so that the cost of drawing the game's frames in
-- LÖVE can be set beside the game's own.
--
--   REPLAY_DUMP=FILE [REPLAY_FIRST=N] [REPLAY_LAST=N] [REPLAY_FPS=60]
--       [REPLAY_SHOT=PNG] love DIR
--
-- Replays the dump's frames numbered FIRST to LAST once each, in order.
-- REPLAY_FPS 0 draws them uncapped; N paces them to N a second by sleeping
-- off the rest of each frame (vsync is off either way, as a window under
-- Xvfb has none). Prints "replayed N frames cpu_s C wall_s W": the CPU of
-- the whole process (all threads, from /proc/self/stat) and the wall time
-- over the replayed frames only, loading excluded.
local dumpPath = os.getenv("REPLAY_DUMP")
local firstFrame = tonumber(os.getenv("REPLAY_FIRST") or "0")
local lastFrame = tonumber(os.getenv("REPLAY_LAST") or "1e18")
local fps = tonumber(os.getenv("REPLAY_FPS") or "60")
-- A PNG of the last frame replayed, to set beside the game's own picture.
local shotPath = os.getenv("REPLAY_SHOT")

local images, frames = {}, {}
local width, height = 540, 960
local quadCache = {}

local function dirOf(path) return path:match("^(.*)/[^/]*$") or "." end

local function readFile(path)
  local f = assert(io.open(path, "rb"), "cannot read " .. path)
  local data = f:read("*a")
  f:close()
  return data
end

local function loadImage(kind, w, h, path)
  local data
  if kind == "file" then
    data = love.image.newImageData(love.filesystem.newFileData(readFile(path), path))
  elseif kind == "png" then
    local full = dirOf(dumpPath) .. "/" .. path
    data = love.image.newImageData(love.filesystem.newFileData(readFile(full), full))
  else
    data = love.image.newImageData(w, h)
    data:mapPixel(function() return 1, 1, 1, 1 end)
  end
  local image = love.graphics.newImage(data)
  local iw, ih = image:getDimensions()
  if iw == w and ih == h then return image end
  -- The game holds this art scaled down to the screen's density: so does
  -- the replay, so that both sample as many texels.
  local canvas = love.graphics.newCanvas(w, h)
  image:setFilter("linear", "linear")
  love.graphics.push("all")
  love.graphics.setCanvas(canvas)
  love.graphics.clear(0, 0, 0, 0)
  love.graphics.setBlendMode("replace", "alphamultiply")
  love.graphics.draw(image, 0, 0, 0, w / iw, h / ih)
  love.graphics.pop()
  return love.graphics.newImage(canvas:newImageData())
end

local function quadOf(image, sx, sy, sw, sh)
  local key = tostring(image) .. ":" .. sx .. ":" .. sy .. ":" .. sw .. ":" .. sh
  local q = quadCache[key]
  if not q then
    q = love.graphics.newQuad(sx, sy, sw, sh, image:getDimensions())
    quadCache[key] = q
  end
  return q
end

local function numbers(line)
  local t = {}
  for v in line:gmatch("%S+") do t[#t + 1] = tonumber(v) or v end
  return t
end

-- Each call becomes a small array: {kind, ...} with its colour in 0..1.
local function parse()
  local pending = {}  -- image lines, loaded once the window is open
  local current
  for line in io.lines(dumpPath) do
    local t = numbers(line)
    local k = t[1]
    if k == "screen" then
      width, height = t[2], t[3]
    elseif k == "image" then
      pending[#pending + 1] = t
    elseif k == "frame" then
      current = nil
      if t[2] >= firstFrame and t[2] <= lastFrame then
        current = {}
        frames[#frames + 1] = current
      end
    elseif current then
      current[#current + 1] = t
    end
  end
  return pending
end

local mesh

local function prepare(pending)
  for _, t in ipairs(pending) do images[t[2]] = loadImage(t[5], t[3], t[4], t[6]) end
  mesh = love.graphics.newMesh(4, "fan", "stream")
  for _, frame in ipairs(frames) do
    for i, t in ipairs(frame) do
      local k = t[1]
      if k == "clear" then
        frame[i] = {1, t[2] / 255, t[3] / 255, t[4] / 255}
      elseif k == "clip" then
        if t[2] == "none" then frame[i] = {2} else frame[i] = {3, t[2], t[3], t[4], t[5]} end
      elseif k == "fill" then
        frame[i] = {4, t[2], t[3], t[4], t[5], t[6] / 255, t[7] / 255, t[8] / 255, t[9] / 255}
      elseif k == "copy" then
        local img = images[t[2]]
        local dx, dy, dw, dh, flip = t[7], t[8], t[9], t[10], t[11]
        local sx, sy = dw / t[5], dh / t[6]
        if flip % 2 == 1 then dx, sx = dx + dw, -sx end
        if flip >= 2 then dy, sy = dy + dh, -sy end
        frame[i] = {5, img, quadOf(img, t[3], t[4], t[5], t[6]), dx, dy, sx, sy,
                    t[12] / 255, t[13] / 255, t[14] / 255, t[15] / 255}
      elseif k == "quad" then
        local v = {}
        for c = 0, 3 do
          local b = 3 + c * 8
          v[c + 1] = {t[b], t[b + 1], t[b + 2], t[b + 3],
                      t[b + 4] / 255, t[b + 5] / 255, t[b + 6] / 255, t[b + 7] / 255}
        end
        frame[i] = {6, images[t[2]], v}
      end
    end
  end
end

local g = love.graphics

local function draw(frame)
  for _, c in ipairs(frame) do
    local k = c[1]
    if k == 5 then
      g.setColor(c[8], c[9], c[10], c[11])
      g.draw(c[2], c[3], c[4], c[5], 0, c[6], c[7])
    elseif k == 6 then
      mesh:setVertices(c[3])
      mesh:setTexture(c[2])
      g.setColor(1, 1, 1, 1)
      g.draw(mesh)
    elseif k == 4 then
      g.setColor(c[6], c[7], c[8], c[9])
      g.rectangle("fill", c[2], c[3], c[4], c[5])
    elseif k == 1 then
      g.clear(c[2], c[3], c[4], 1)
    elseif k == 2 then
      g.setScissor()
    elseif k == 3 then
      g.setScissor(c[2], c[3], c[4], c[5])
    end
  end
end

local function cpuSeconds()
  local f = io.open("/proc/self/stat", "r")
  if not f then return 0 end
  local stat = f:read("*a")
  f:close()
  -- Fields after the command's closing parenthesis; utime and stime are 14 and 15.
  local rest = stat:match("%) (.*)")
  local fields = {}
  for v in rest:gmatch("%S+") do fields[#fields + 1] = v end
  return (tonumber(fields[12]) + tonumber(fields[13])) / 100
end

function love.run()
  assert(dumpPath, "REPLAY_DUMP names the dump to replay")
  local pending = parse()
  love.window.setMode(width, height, {vsync = 0, highdpi = false, resizable = false})
  prepare(pending)
  g.setBlendMode("alpha")
  return function()
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return 0 end
    end
    local cpu0, wall0 = cpuSeconds(), love.timer.getTime()
    for n, frame in ipairs(frames) do
      local start = love.timer.getTime()
      g.origin()
      draw(frame)
      if shotPath and n == #frames then
        g.captureScreenshot(function(data)
          local f = assert(io.open(shotPath, "wb"))
          f:write(data:encode("png"):getString())
          f:close()
        end)
      end
      g.present()
      love.event.pump()
      if fps > 0 then
        local rest = 1 / fps - (love.timer.getTime() - start)
        if rest > 0 then love.timer.sleep(rest) end
      end
    end
    print(string.format("replayed %d frames cpu_s %.3f wall_s %.3f", #frames,
                        cpuSeconds() - cpu0, love.timer.getTime() - wall0))
    return 0
  end
end
