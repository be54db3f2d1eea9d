-- Runs a Lua main file whose names may be Chinese: every name that holds
-- non-ASCII letters is renamed to an ASCII one before the file is loaded, and
-- the library below is offered under its Chinese names as well.
-- Strings and comments are left as they are.

local function mangle(name)
    return "_u" .. name:gsub(".", function(c) return string.format("%02x", c:byte()) end)
end

local function unmangle(text)
    return (text:gsub("_u(%x+)", function(hex)
        if #hex % 2 ~= 0 then return nil end
        return hex:gsub("%x%x", function(h) return string.char(tonumber(h, 16)) end)
    end))
end

-- The end of a long bracket opened at `at` ("[[", "[=[", ...), or nil.
local function long_bracket_end(src, at)
    local level = src:match("^%[(=*)%[", at)
    if not level then return nil end
    local _, close = src:find("]" .. level .. "]", at, true)
    return close or #src
end

local function translate(src)
    local out, i, n = {}, 1, #src
    while i <= n do
        local c = src:sub(i, i)
        if src:sub(i, i + 1) == "--" then
            local close = long_bracket_end(src, i + 2)
            local stop = close or (src:find("\n", i, true) or n)
            out[#out + 1] = src:sub(i, stop)
            i = stop + 1
        elseif c == "[" and long_bracket_end(src, i) then
            local stop = long_bracket_end(src, i)
            out[#out + 1] = src:sub(i, stop)
            i = stop + 1
        elseif c == '"' or c == "'" then
            local j = i + 1
            while j <= n do
                local d = src:sub(j, j)
                if d == "\\" then j = j + 1
                elseif d == c or d == "\n" then break end
                j = j + 1
            end
            out[#out + 1] = src:sub(i, j)
            i = j + 1
        elseif c:match("[%a_\128-\255]") then
            local s, e = src:find("^[%w_\128-\255]+", i)
            local word = src:sub(s, e)
            out[#out + 1] = word:find("[\128-\255]") and mangle(word) or word
            i = e + 1
        else
            out[#out + 1] = c
            i = i + 1
        end
    end
    return table.concat(out)
end

-- The library: each function under its Chinese name (and the list's Latin
-- names, which Lua has already).
local library = {
    ["输出"] = print,
    ["到文本"] = tostring,
    ["到数值"] = tonumber,
    ["取类型"] = type,
    ["取长度"] = function(text) return utf8.len(tostring(text)) end,
    ["取绝对值"] = math.abs,
    ["取整"] = math.floor,
    ["求平方根"] = math.sqrt,
    ["随机数"] = function(low, high) return math.random(low, high) end,
    ["取时间"] = os.time,
    ["取日期"] = function(format) return os.date(format or "%Y-%m-%d %H:%M:%S") end,
    ["等待"] = function(seconds)
        local stop = os.clock() + (tonumber(seconds) or 0)
        repeat until os.clock() >= stop
    end,
    ["写文件"] = function(path, text)
        local file = assert(io.open(path, "wb"))
        file:write(tostring(text))
        file:close()
    end,
    ["追加文件"] = function(path, text)
        local file = assert(io.open(path, "ab"))
        file:write(tostring(text))
        file:close()
    end,
    ["读文件"] = function(path)
        local file = io.open(path, "rb")
        if not file then return nil end
        local text = file:read("a")
        file:close()
        return text
    end,
    ["输入"] = function(prompt)
        if prompt then io.write(tostring(prompt)) io.flush() end
        return io.read("l")
    end,
}
for name, fn in pairs(library) do _G[mangle(name)] = fn end
cos, sin, tan, sqrt, floor, abs = math.cos, math.sin, math.tan, math.sqrt, math.floor, math.abs

local path = arg[1]
local file = io.open(path or "", "rb")
if not file then
    io.stderr:write("cannot read the main file ", tostring(path), "\n")
    os.exit(1)
end
local source = file:read("a")
file:close()

local chunk, problem = load(translate(source), "@main.lua")
if not chunk then
    io.stderr:write(unmangle(problem), "\n")
    os.exit(1)
end
local ok, failure = xpcall(chunk, debug.traceback)
if not ok then
    io.stderr:write(unmangle(tostring(failure)), "\n")
    os.exit(1)
end
