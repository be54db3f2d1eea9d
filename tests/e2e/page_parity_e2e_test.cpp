// The same scripts in the real player and in the exported page: a table of
// deterministic scripts is built once for the PC (GAME.exe, offscreen) and
// once as web pages (headless Chromium), and what each writes with 调试输出
// must be the same, value for value. The page must also open with an empty
// console. Presses, double clicks, keys, typing into an edit box, the input
// and message boxes and a window switch go to GAME.exe and to Chromium on a
// virtual display alike.
#include "base/animation_pack.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/text.h"
#include "publish/pc_build.h"
#include "publish/solid_bmp.h"
#include "publish/web_export.h"
#include "publish/window_script.h"
#include "e2e/desktop.h"
#include "platform/headless/headless.h"
#include "player/game/program_runner.h"
#include "project/open_save.h"
#include "project/scene_objects.h"
#include "project/scratch_run_directory.h"
#include "project/window_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Chromium as the other end-to-end tests find it (their picture helpers and
// the display driver's cannot share one file).
std::string chromiumProgram() {
    // An unset PATH gives a null pointer, which becomes an empty list of folders instead of a
    // crash in the string's constructor.
    const char* path = std::getenv("PATH");
    for (const std::string& folder : base::splitText(path ? path : "", ":"))
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            // An empty PATH entry would turn the candidate into a bare relative name, looked up in
            // whatever directory the test runs from, so it is skipped. The first folder that holds
            // either name wins.
            if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
    // An empty result means that no browser was found. Both tests assert on this before they build
    // a command line from it.
    return {};
}

// One case of the table. The text stays a pointer to a literal, so nothing here owns memory.
struct Script {
    // Doubles as the case's marker in the output and as its key in the map of results, so it must
    // differ from the other names and from 时钟 and 完, which the clock routine uses.
    const char* name;
    const char* lines; // "\n" between lines
};

// Every case is self-contained: its blocks are closed, and it leaves the
// designed objects where it found them when later cases read them.
const std::vector<Script> scripts = {
    // Values and operators.
    {"文本相连", "调试输出(“甲”＋“乙”)"},
    {"数字相连", "调试输出(1＋2)"},
    {"左边加一", "调试输出(取精灵左边(精灵1)＋1)"},
    {"半角加号", "调试输出(1+2)"},
    {"前置加号", "调试输出(+5)"},
    {"负数", "调试输出(-5)"},
    {"小数字面", "调试输出(1.9)"},
    {"加小数", "调试输出(加(1.9,1))"},
    {"乘小数", "调试输出(乘(2,3.5))"},
    {"整除", "调试输出(除(6,3))"},
    {"分数", "调试输出(除(1,3))"},
    {"负分数", "调试输出(除(-7,2))"},
    {"除以零", "调试输出(除(5,0))"},
    {"减得负数", "调试输出(减(3,10))"},
    {"加溢出", "调试输出(加(9223372036854775807,1))"},
    {"乘溢出", "调试输出(乘(4294967296,4294967296))"},
    {"加文本", "调试输出(加(“12ab”,“3”))"},
    {"嵌套算术", "调试输出(加(乘(2,3),除(7,2)))"},
    {"算术相连", "调试输出(加(1,1)＋减(5,1))"},
    {"文本大于", "判断(“10”＞“9”)\n则\n调试输出(“是”)\n否则\n调试输出(“否”)\n结束判断"},
    {"数字等于文本", "判断(5＝“05”)\n则\n调试输出(“是”)\n否则\n调试输出(“否”)\n结束判断"},
    {"文本相等", "判断(“a”＝“a”)\n则\n调试输出(“是”)\n结束判断"},
    {"不等", "判断(1≠2)\n则\n调试输出(“是”)\n结束判断"},
    {"大于等于", "判断(3≥3)\n则\n调试输出(“是”)\n否则\n调试输出(“否”)\n结束判断"},
    {"小于等于", "判断(2≤1)\n则\n调试输出(“是”)\n否则\n调试输出(“否”)\n结束判断"},
    {"负数小于", "判断(-5＜3)\n则\n调试输出(“是”)\n结束判断"},
    {"整数比较", "判断(到整数(“10”)＞到整数(“9”))\n则\n调试输出(“是”)\n结束判断"},
    {"等号两边空格", "判断(1 ＝ 1)\n则\n调试输出(“是”)\n否则\n调试输出(“否”)\n结束判断"},
    {"到文本", "调试输出(到文本(到整数(“7”)))"},
    {"到整数", "调试输出(到整数(5))"},
    {"前导空格", "调试输出(“ 12”＋1)"},
    // Variables.
    {"变量", "变量 甲\n甲＝5\n调试输出(甲)"},
    {"变量相连", "调试输出(甲＋甲)"},
    {"变量算术", "甲＝加(甲,2)\n调试输出(甲)"},
    {"未声明", "乙＝5\n调试输出(乙)"},
    {"赋值语句", "变量 丙\n赋值(丙,“x”＋“y”)\n调试输出(丙)"},
    {"取变量", "调试输出(取变量(丙))"},
    {"名含则", "变量 规则\n规则＝3\n调试输出(规则＋规则)"},
    {"名含否则", "变量 否则值\n否则值＝4\n调试输出(否则值)"},
    {"名含判断", "变量 判断力\n判断力＝6\n调试输出(判断力)"},
    {"名含变量", "变量 变量甲\n变量甲＝7\n调试输出(变量甲)"},
    {"名含信息框", "变量 信息框数\n信息框数＝8\n调试输出(信息框数)"},
    {"键码变量", "变量 键\n键＝13\n判断(取参数()＝“按下键代码”＋键)\n则\n调试输出(“按了”)\n否则\n调试输出(“没按”)\n结束判断"},
    // Hard texts.
    {"文本含按下精灵", "调试输出(“请按下精灵开始”)"},
    {"文本含放开精灵", "调试输出(“放开精灵”＋“按下键代码”＋“放开键代码”)"},
    {"文本含碰撞到", "调试输出(“碰撞到了”)"},
    {"条件文本含碰撞到", "判断(“碰撞到”＝“碰撞到”)\n则\n调试输出(“是”)\n结束判断"},
    {"文本含关键词", "调试输出(“则否则判断结束判断变量信息框”)"},
    {"文本含全角括号", "调试输出(“（）”)"},
    {"文本含逗号", "调试输出(“a,b”)"},
    {"文本含全角逗号", "调试输出(“a，b”)"},
    {"文本含括号", "调试输出(“(”)"},
    {"文本含引号", "调试输出(“他说\"好\"”)"},
    {"文本含标记", "调试输出(“</script>\\&<b>”)"},
    {"文本含加号", "调试输出(“1+1”)"},
    {"文本含横线", "调试输出(“---”)"},
    {"文本含等号", "调试输出(“a=b”＋“＝”)"},
    {"全角逗号参数", "调试输出(加(1，2))"},
    {"全角括号调用", "调试输出（1）\n调试输出(“后”)"},
    // Built-ins.
    {"换行", "调试输出(“a”＋换行()＋“b”)"},
    {"子文本替换", "调试输出(子文本替换(“abcabc”,“b”))"},
    {"子字节集替换", "调试输出(子字节集替换(“你好你”,“你”))"},
    {"寻找文本", "调试输出(寻找文本(“abc”,“b”)＋寻找文本(“abc”,“x”))"},
    {"随机一值", "调试输出(取随机数(5,5))"},
    {"启动参数", "调试输出(取参数())"},
    {"字体大小", "调试输出(取字体大小(文字1))"},
    {"嵌套到文本", "置精灵文字(文字1,到文本(12))\n调试输出(取标签文字(文字1))\n置精灵文字(文字1,“你好”)"},
    {"空输出", "调试输出()"},
    {"两个参数", "调试输出(“a”,“b”)"},
    {"声明调用", "声明调用(置精灵左边(精灵2,100))\n调试输出(取精灵左边(精灵2))"},
    {"无值命令作项", "调试输出(移动精灵(精灵2,100,30))"},
    // Loops.
    {"裸循环", "变量 i\ni＝0\n循环\ni＝加(i,1)\n判断(i＞3)\n则\n跳出循环\n结束判断\n循环尾\n调试输出(i)"},
    {"括号循环", "i＝0\n循环()\ni＝加(i,1)\n判断(i≥5)\n则\n跳出循环()\n结束判断\n循环尾()\n调试输出(i)"},
    {"跳出后余行", "i＝0\n循环\n跳出循环\n调试输出(“余行”)\ni＝加(i,1)\n循环尾\n调试输出(i)"},
    {"循环中输出", "i＝0\n循环\ni＝加(i,1)\n调试输出(i)\n判断(i＝3)\n则\n跳出循环\n结束判断\n循环尾"},
    {"嵌套循环", "变量 j\ni＝0\n循环\ni＝加(i,1)\n判断(i＞2)\n则\n跳出循环\n结束判断\nj＝0\n循环\nj＝加(j,1)\n判断(j＝2)\n则\n跳出循环\n结束判断\n循环尾\n循环尾\n调试输出(i＋“-”＋j)"},
    // Blocks.
    {"嵌套判断", "判断(1＝2)\n则\n判断(1＝1)\n则\n调试输出(“内”)\n结束判断\n调试输出(“外”)\n否则\n调试输出(“否”)\n结束判断"},
    {"判断无则", "判断(1＝2)\n调试输出(“照样”)\n结束判断"},
    {"判断无否则", "判断(1＝2)\n则\n调试输出(“不该”)\n结束判断\n调试输出(“之后”)"},
    {"空行", "\n\n调试输出(“空行后”)\n"},
    // Engine commands on designed objects.
    {"精灵数值", "调试输出(取精灵左边(精灵1)＋“/”＋取精灵顶边(精灵1)＋“/”＋取精灵宽度(精灵1)＋“/”＋取精灵高度(精灵1))"},
    {"移动精灵", "移动精灵(精灵2,120,40)\n调试输出(取精灵左边(精灵2)＋“/”＋取精灵顶边(精灵2))\n移动精灵(精灵2,100,30)"},
    {"置左边顶边", "置精灵左边(精灵2,加(取精灵左边(精灵2),5))\n置精灵顶边(精灵2,7)\n调试输出(取精灵左边(精灵2)＋“/”＋取精灵顶边(精灵2))\n移动精灵(精灵2,100,30)"},
    {"前进左移", "精灵前进(精灵2,5,0)\n精灵左移(精灵2,-3,0)\n调试输出(取精灵左边(精灵2)＋“/”＋取精灵顶边(精灵2))\n移动精灵(精灵2,100,30)"},
    {"左移受阻", "移动精灵(精灵2,45,30)\n精灵左移(精灵2,-10,1)\n调试输出(取精灵左边(精灵2))\n移动精灵(精灵2,100,30)"},
    {"无碰撞", "调试输出(取碰撞(精灵1))"},
    {"碰撞", "移动精灵(精灵2,20,30)\n调试输出(取碰撞(精灵1))\n调试输出(取碰撞(精灵2))\n移动精灵(精灵2,100,30)"},
    {"碰撞条件", "移动精灵(精灵2,20,30)\n判断(取碰撞(精灵1)＝“1碰撞到”＋精灵2)\n则\n调试输出(“碰到”)\n结束判断\n移动精灵(精灵2,100,30)"},
    {"隐藏不碰", "移动精灵(精灵2,20,30)\n显示精灵(精灵2,0)\n调试输出(取碰撞(精灵1))\n显示精灵(精灵2,1)\n移动精灵(精灵2,100,30)"},
    {"边相接", "移动精灵(精灵2,40,60)\n调试输出(取碰撞(精灵2))\n移动精灵(精灵2,100,30)"},
    {"尺寸", "置精灵宽度(精灵2,33)\n置精灵高度(精灵2,44)\n调试输出(取精灵宽度(精灵2)＋“x”＋取精灵高度(精灵2))\n置精灵宽度(精灵2,20)\n置精灵高度(精灵2,20)"},
    {"颜色值", "调试输出(取颜色值(255,0,0)＋“/”＋取颜色值(1,2,3))"},
    {"嵌套颜色值", "置文字颜色(文字1,取颜色值(0,0,255))\n调试输出(“置了”)"},
    {"标签文字", "调试输出(取标签文字(文字1))"},
    {"文字大小", "置文字大小(文字1,20)\n调试输出(取字体大小(文字1))\n置文字大小(文字1,9)"},
    {"窗口", "调试输出(取窗口宽()＋“x”＋取窗口高()＋取窗口标题())"},
    {"窗口标题", "置窗口标题(“新标题”)\n调试输出(取窗口标题())"},
    {"窗口大小", "置窗口宽(320)\n置窗口高(240)\n调试输出(取窗口宽()＋“x”＋取窗口高())"},
    {"旋转透明", "置精灵旋转(精灵2,30)\n置精灵透明度(精灵2,100)\n置精灵旋转(精灵2,0)\n置精灵透明度(精灵2,0)\n调试输出(“好”)"},
    {"旋转位置", "置精灵旋转(精灵2,30)\n调试输出(取精灵左边(精灵2)＋“/”＋取精灵顶边(精灵2))\n置精灵旋转(精灵2,0)\n调试输出(取精灵左边(精灵2))\n移动精灵(精灵2,100,30)"},
    {"骨骼位置", "载入骨骼动画(“10>20”,精灵1)\n调试输出(取精灵左边(精灵1)＋“/”＋取精灵顶边(精灵1))\n移动精灵(精灵1,10,20)"},
    {"对象零", "调试输出(取精灵左边(0)＋“|”)"},
    {"对象不存在", "调试输出(取精灵左边(99)＋“|”)"},
    // Objects the script makes.
    {"新精灵", "变量 新\n新＝创建精灵(“绿块.bmp”,50,60,0,0,10,10)\n调试输出(新)\n调试输出(取精灵左边(新)＋“/”＋取精灵顶边(新))"},
    {"新精灵移动", "移动精灵(新,70,80)\n调试输出(取精灵左边(新))"},
    {"新文字", "变量 字\n字＝创建文字(“新字”,255,“宋体”,12,5,5,0,0,50,20)\n调试输出(字＋取标签文字(字)＋取字体大小(字))"},
    {"新按钮", "变量 钮\n钮＝创建按钮(“按钮.bmp”,200,200,“按”,0,“宋体”,9,0,0,40,20)\n调试输出(钮＋取标签文字(钮))"},
    {"新编辑框", "变量 框\n框＝创建编辑框(“框字”,0,“宋体”,9,200,100,0,0,60,20)\n调试输出(框＋取标签文字(框))"},
    {"精灵数", "调试输出(取精灵数())"},
    {"销毁后精灵数", "销毁精灵(新)\n调试输出(取精灵数())\n销毁精灵(新)\n调试输出(取精灵数())"},
    {"销毁后碰撞", "移动精灵(新,10,20)\n调试输出(取碰撞(精灵1))"},
    {"完全销毁", "完全销毁精灵(钮)\n调试输出(取精灵数())\n调试输出(取标签文字(钮))"},
    // Pauses.
    {"延时", "延时(0,0,20)\n调试输出(“醒了”)"},
    {"延迟", "延迟(0,0,“10”)\n调试输出(“醒了”)"},
    // Loaded windows, packs and modules.
    {"载入窗口", "变量 窗\n窗＝载入窗口(“关卡”,50,60)\n调试输出(窗)\n调试输出(取精灵数())"},
    {"窗口对象", "调试输出(取精灵左边(精灵9)＋“/”＋取精灵顶边(精灵9))"},
    {"移动窗口", "移动窗口位置(窗,0,0)\n调试输出(取精灵左边(精灵9)＋“/”＋取精灵顶边(精灵9))"},
    {"销毁窗口", "销毁窗口(窗)\n调试输出(取精灵数())\n调试输出(取碰撞(精灵9))"},
    {"动画包", "变量 包\n包＝加载动画包(“鸟.dh”)\n调试输出(包)\n置精灵动画(精灵1,包)\n停止动画(包,精灵1)\n调试输出(“停了”)"},
    {"模块", "变量 条\n条＝创建进度条(“绿块”,5,5,100,10,50)\n调试输出(条＋“/”＋取精灵宽度(条)＋“/”＋取碰撞(条))"},
    {"鼠标", "调试输出(取鼠标横坐标()＋“/”＋取鼠标纵坐标())"},
    {"无对象字体", "调试输出(取字体大小(99)＋“|”)"},
    {"标记整数比较", "判断(到整数(“abc”)＜1)\n则\n调试输出(“是”)\n结束判断"},
    {"未声明取变量", "调试输出(取变量(无此变量)＋“|”)"},
    {"未声明赋值", "赋值(无此变量,“x”)\n调试输出(无此变量)"},
    {"声明两次", "变量 甲\n调试输出(甲)"},
    {"鸣叫", "鸣叫()\n调试输出(“响了”)"},
    {"淡出淡入", "淡出(精灵2)\n淡入(精灵2)\n调试输出(“淡”)"},
    {"字体", "置文字字体(文字1,“黑体”)\n调试输出(取字体大小(文字1)＋取标签文字(文字1))"},
    {"鼠标显隐", "隐藏鼠标()\n显示鼠标()\n刷新()\n调试输出(“好”)"},
    {"骨骼优化", "载入骨骼动画(“0,0”,精灵2)\n优化显示(50)\n停止音乐()\n调试输出(“好”)"},
    {"销毁所有", "销毁所有精灵()\n调试输出(取精灵数())\n调试输出(取碰撞(精灵1))"},
    {"返回值", "变量 回\n回＝创建进度条(“绿块”,0,0,10,10,100)\n调试输出(回＋“/”＋取精灵宽度(回))"},
};

// The clock routine: it runs once the start-up routine is done, ends in a
// block that is never closed, and ends the game.
constexpr const char* clockRoutine =
    "调试输出(“【时钟】”)\n调试输出(取参数()＋“|”)\n关闭时钟事件()\n判断(1＝2)\n则\n调试输出(“不该”)\n"
    "否则\n调试输出(“未闭合”)\n调试输出(“【完】”)\n结束()";

// Turns each bare "\n" into "\r\n", so "a\nb" becomes "a\r\nb". Text that already has "\r\n" must
// not be passed in, since it would come out as "\r\r\n".
std::string crlf(std::string_view lines) { return base::replaceAll(lines, "\n", "\r\n"); }

// The start-up routine of the whole table: each case after a marker line.
std::string tableRoutine() {
    // The cases are joined into one routine and run in table order, sharing variables and objects:
    // 变量相连 reads the 甲 that 变量 declared, and 新精灵移动 moves the sprite that 新精灵 made. Moving or
    // removing a case can therefore change the answers of later ones.
    std::string routine;
    for (const Script& script : scripts)
        routine += "调试输出(“【" + std::string(script.name) + "】”)\r\n" + crlf(script.lines) + "\r\n";
    return routine;
}

// The values of a run, by case.
std::map<std::string, std::vector<std::string>> byCase(const std::vector<std::string>& values) {
    // A marker makes its entry even when no value follows, so a case that writes nothing still
    // counts as having run.
    std::map<std::string, std::vector<std::string>> cases;
    // Points into the map while more entries are added; this holds because std::map never moves
    // its elements on insertion. It is null until the first marker, and values before that are
    // dropped.
    std::vector<std::string>* current = nullptr;
    for (const std::string& value : values) {
        // A value that itself begins with 【 and ends with 】 would be read as a marker, so no case
        // may write one.
        if (value.starts_with("【") && value.ends_with("】")) {
            // The literals here are GBK, where each bracket takes two bytes: 【完】 is six bytes, and
            // substr(2, 2) leaves 完. The offsets would be wrong for UTF-8, with its three bytes
            // for each bracket.
            current = &cases[value.substr(2, value.size() - 4)];
            continue;
        }
        if (current)
            current->push_back(value);
    }
    return cases;
}

// Written before the page's own scripts: every console line and error of
// the page, kept in an element of the document that --dump-dom shows.
constexpr std::string_view consoleCapture =
    "<script>(function(){var kept=[];function keep(kind,text){kept.push(kind+encodeURIComponent("
    "String(text)));var e=document.getElementById('captured');if(!e){e=document.createElement('pre');"
    "e.id='captured';document.documentElement.appendChild(e);}e.textContent=kept.join(' ');}"
    "console.log=function(m){keep('L',m);};['error','warn','info','debug'].forEach(function(k){"
    "console[k]=function(m){keep('E',m);};});window.addEventListener('error',function(e){keep('E',"
    "e.message||(e.target&&e.target.src)||'error');},true);})();</script>";

// Undoes the encodeURIComponent of the capture script, giving back the UTF-8 bytes: "a%20b"
// becomes "a b". A character of several bytes arrives as several escapes and is put together one
// byte at a time.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound makes sure that two digits follow, so a "%" in the last two places is copied
        // as it is. Two characters that are not hexadecimal would make std::stoi throw;
        // encodeURIComponent does not produce such a pair.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Holds one studio project in a scratch run directory, from which the PC game and the web page are
// both made. A test first adds its objects and routines to `state` and saves the window, then
// builds both outputs from the same `studio`, so a difference in their values comes from the two
// runtimes or their exporters and not from the input.
class PageParity : public ScratchRunDirectory {
  protected:
    // The base class goes first, because the paths below are all formed from its run directory
    // through inRun and native_.
    void SetUp() override {
        ScratchRunDirectory::SetUp();
        window.open();
        project::bindWindowFileOperations(studio);
        publish::bindScriptOperations(studio);
        // With its default options std::filesystem::copy takes the files directly in the folder
        // and leaves out subfolders, so a script placed in a subfolder of js would not reach the
        // run directory.
        std::filesystem::copy(std::filesystem::path(QUILKIT_TEST_SOURCE_DIR) / "assets/run/js",
                              native_ / "js");
        // The folder name is a u8 literal because the file system is addressed in UTF-8 here,
        // while the plain literals of this file are GBK and go through inRun instead.
        std::filesystem::copy(std::filesystem::path(QUILKIT_TEST_SOURCE_DIR) / "assets/run" /
                                  std::filesystem::path(u8"模块"),
                              native_ / std::filesystem::path(u8"模块"));
        // The folders must exist before the writes below: lib takes the pictures, 作品 the project,
        // and web and 游戏 the two outputs.
        for (const char* folder : {"lib", "作品", "web", "游戏"})
            base::createFolder(inRun(folder));
        write(inRun("lib/红块.bmp"), solidBmp(30, 40, 255, 0, 0));
        write(inRun("lib/绿块.bmp"), solidBmp(20, 20, 0, 255, 0));
        write(inRun("lib/按钮.bmp"), solidBmp(40, 20, 0, 0, 255));
        state.projectFilePath = state.currentWindowPath = inRun("作品/游戏.txt");
        // 对照 is the window title by which the input test finds both the game and the browser
        // window, and 300 by 300 is the area its clicks must stay in.
        state.windowSettings = {"游戏", "对照", 300, 300};
        // Objects are known to the scripts by number in the order they are added: 精灵1 is 1, 精灵2 is
        // 2, 文字1 is 3. Expected values such as 1碰撞到2 depend on this order. 精灵1 covers x 10 to 40
        // and y 20 to 60.
        project::addSpriteObject(state, "红块.bmp", 10, 20);
        state.sceneObjects.back().name = "精灵1";
        state.sceneObjects.back().collisionChoice = 0; // collides
        state.sceneObjects.back().width = 30;
        state.sceneObjects.back().height = 40;
        // At 100,30 with a size of 20 by 20 this sprite is clear of 精灵1. The cases move it to
        // 20,30 to overlap, or to 40,60, where the two meet only at a corner, and then put it
        // back.
        project::addSpriteObject(state, "绿块.bmp", 100, 30);
        state.sceneObjects.back().name = "精灵2";
        state.sceneObjects.back().collisionChoice = 0;
        state.sceneObjects.back().width = 20;
        state.sceneObjects.back().height = 20;
        // Its place, x 30 to 90 and y 200 to 220, is away from both sprites, so a click there can
        // reach no other object.
        project::addTextObject(state, "你好", 255, "宋体", 9, 30, 200);
        state.sceneObjects.back().name = "文字1";
        state.sceneObjects.back().width = 60;
        state.sceneObjects.back().height = 20;
    }

    // What 调试输出 wrote in GAME.exe, value by value.
    std::vector<std::string> playerValues() {
        const std::string folder = inRun("游戏");
        EXPECT_TRUE(publish::buildGameFolder(studio, folder));
        const std::string native = base::nativePath(folder);
        // The offscreen platform lets the game run without any display, which the table needs no
        // more than that for, since it takes no input.
        player::game::testing::RunningProgram game(
            native + "/GAME.exe", {}, native,
            {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", native_.string()}});
        // The game ends by itself through 结束() in the clock routine; a script that hangs shows up
        // here as a missing exit code. The check is not fatal, so the log of a partial run is
        // still read.
        EXPECT_EQ(game.waitFor(60), 0) << "GAME.exe did not end";
        const std::string log = base::readWholeFile(base::joinPath(folder, "调试.txt")).value_or("");
        // Each value is logged as a line break, "*  " and the text, so "\r\n*  a\r\n*  b" splits
        // into an empty piece, "a" and "b". The marker is part of the separator, which keeps a
        // value with a line break inside, as in the case 换行, in one piece.
        std::vector<std::string> values = base::splitText(log, "\r\n*  ");
        if (!values.empty())
            values.erase(values.begin());
        return values;
    }

    // What the exported page wrote to the console, and every error it had.
    std::vector<std::string> pageValues(std::vector<std::string>& errors) {
        // The page is exported from the same studio state as the game, then changed on disk before
        // Chromium opens it.
        const std::string folder = inRun("web");
        publish::exportWebFolder(studio, folder);
        const std::string page = base::joinPath(folder, "main.html");
        const std::string text = base::readWholeFile(page).value_or("");
        // The capture has to stand before the rest of the page: a message or load error that came
        // before its handlers were in place would be lost.
        write(page, std::string(consoleCapture) + text);
        const std::string chromium = chromiumProgram();
        // --dump-dom prints the document after the page has run, and the virtual time budget lets
        // its timers, pauses included, run ahead without waiting in real time.
        std::vector<std::string> command = {chromium, "--headless", "--disable-gpu", "--no-first-run",
                                            "--user-data-dir=" + native_.string() + "/profile",
                                            "--virtual-time-budget=3000", "--dump-dom",
                                            "file://" + base::nativePath(page)};
        // Chromium does not start as root with its sandbox on, as happens in containers. The
        // option goes in at the second place because the first is the program itself.
        if (::geteuid() == 0)
            command.insert(command.begin() + 1, "--no-sandbox");
        const std::string dom = player::game::testing::outputOf(command, 120).value_or("");
        std::vector<std::string> values;
        // The dump also contains the text of the capture script, but that only has the name in
        // single quotes, so this exact tag matches the element the script made and not its source.
        const std::size_t open = dom.find("<pre id=\"captured\">");
        // No element means that the page wrote nothing or that Chromium gave no output. The empty
        // result then fails the caller's check for 完.
        if (open == std::string::npos)
            return values;
        const std::size_t from = open + std::string_view("<pre id=\"captured\">").size();
        const std::string captured = dom.substr(from, dom.find("</pre>", from) - from);
        // Entries can be split at spaces and cut at the closing tag because encodeURIComponent
        // escapes spaces, "<" and "&" inside the messages.
        for (const std::string& entry : base::splitText(captured, " ")) {
            if (entry.empty())
                continue;
            // The first character is the kind, the rest the message. It is turned into GBK so that
            // it can be compared with the game's log and with the literals here.
            const std::string message = base::utf8ToGbk(percentDecoded(entry.substr(1)));
            // Only console.log lines with the "*  " prefix are values. A warning, a script error
            // or a log line without the prefix goes to the errors, which is how the test insists
            // on an otherwise empty console.
            if (entry[0] == 'L' && message.starts_with("*  "))
                values.push_back(message.substr(3));
            else
                errors.push_back(message);
        }
        return values;
    }

    // The order of these members matters: each is built from the ones above it, the studio last,
    // and they are destroyed in reverse, so nothing outlives what it was built on.
    platform::headless::HeadlessBackend ui;
    platform::ui::Application app{ui};
    project::StudioState state;
    project::MainWindow window{app};
    project::Studio studio{app, state, window, {}};
};

TEST_F(PageParity, EveryScriptOfTheTableGivesThePlayersValuesInThePage) {
    ASSERT_FALSE(chromiumProgram().empty()) << "chromium is not installed (scripts/deps.sh)";
    base::createFolder(inRun("资源"));
    ASSERT_TRUE(base::writeAnimationPack(inRun("资源/鸟.dh"), {solidBmp(4, 4, 0, 255, 255),
                                                              solidBmp(4, 4, 255, 128, 0)}));
    // The pack must be listed as a resource of the project; the case 动画包 then loads it by its bare
    // name, 鸟.dh.
    state.resourcePaths = {inRun("资源\\鸟.dh")};
    state.subWindowNames = {"关卡"};
    // Section 1 is the start-up routine and section 3 the clock routine; the input test also fills
    // section 2, the event routine.
    state.windowSections[1] = tableRoutine();
    state.windowSections[3] = crlf(clockRoutine);
    // Saving comes after all changes to the state and before either build, so that the file on
    // disk and the state agree on what is built.
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    // The window the table loads: one sprite, and a clock routine of its own.
    write(inRun("关卡"), "创建精灵[r-o=o-m]绿块.bmp[r-o=o-m]10[r-o=o-m]20[r-o=o-m]精灵9[r-o=o-m]0"
                         "[r-o=o-m]0[r-o=o-m]20[r-o=o-m]20.子程序.子程序.子程序调试输出(“关卡时钟”).子程序");

    const auto player = byCase(playerValues());
    std::vector<std::string> errors;
    const auto page = byCase(pageValues(errors));
    // Errors are reported before the fatal checks below, so that a page that stopped half way also
    // shows why.
    for (const std::string& error : errors)
        ADD_FAILURE() << "console: " << base::gbkToUtf8(error);
    // 完 is written by the clock routine just before it ends the game, after the whole start-up
    // routine, so its presence shows that the run got through the table.
    ASSERT_TRUE(player.count("完")) << "the player did not run the whole table";
    ASSERT_TRUE(page.count("完")) << "the page did not run the whole table";
    // The two extra entries are 时钟 and 完. Cases with the same name fall into one entry and make
    // the count too small.
    EXPECT_EQ(player.size(), scripts.size() + 2) << "two cases share a name";
    EXPECT_EQ(player.at("时钟"), page.at("时钟"));
    // A few answers of the player, so that the table is known to test them.
    const std::map<std::string, std::vector<std::string>> known = {
        {"左边加一", {"101"}},   {"加小数", {"2"}},      {"乘小数", {"6"}},
        {"文本大于", {"是"}},    {"数字等于文本", {"否"}}, {"碰撞", {"1碰撞到2", "2碰撞到1"}},
        {"载入窗口", {"1", "6"}}, {"窗口对象", {"60/80"}}, {"模块", {"8/50/8碰撞到0"}},
        {"动画包", {"1", "停了"}}, {"时钟", {"|", "未闭合"}},   {"旋转位置", {"130/60", "140"}}};
    // Equal outputs could still be equally wrong, so some are pinned. In 左边加一 the left edge 10 and
    // 1 are joined as text to "101", not added to 11. In 窗口对象 the sprite at 10,20 of a window
    // loaded at 50,60 stands at 60/80.
    for (const auto& [name, values] : known)
        EXPECT_EQ(player.at(name), values) << base::gbkToUtf8(name);
    for (const Script& script : scripts) {
        const auto inPlayer = player.find(script.name);
        const auto inPage = page.find(script.name);
        ASSERT_NE(inPlayer, player.end()) << script.name;
        ASSERT_NE(inPage, page.end()) << script.name;
        // Both sides are converted to UTF-8 only so that a failure prints readable text.
        std::vector<std::string> a, b;
        for (const std::string& v : inPlayer->second)
            a.push_back(base::gbkToUtf8(v));
        for (const std::string& v : inPage->second)
            b.push_back(base::gbkToUtf8(v));
        // Not fatal, so that one run lists every case that differs.
        EXPECT_EQ(a, b) << base::gbkToUtf8(script.name);
    }
}

// What a user does, the same in both windows: the canvas is at `origin`.
void playInput(const e2e::Window& window, int origin,
               const std::function<void(const std::string&)>& answer,
               const std::function<void()>& dismiss) {
    // Coordinates are those of the game's canvas; `origin` shifts them to where the canvas lies in
    // the window, 0 for the game and 8 for the browser. The pause gives each event time to be
    // handled before the next.
    const auto click = [&](int x, int y) {
        window.clickAt(origin + x, origin + y);
        e2e::settle(0.4);
    };
    click(25, 40); // 精灵1
    click(35, 205); // 文字1, hidden: nothing
    window.doubleClickAt(origin + 110, origin + 40); // 精灵2
    e2e::settle(0.6);
    // The middle of 编辑框1, which covers x 150 to 230 and y 100 to 124, so that the typing below
    // goes into it.
    click(190, 112); // 编辑框1
    window.type("abc");
    e2e::settle(0.4);
    click(250, 250); // nothing: the typed text goes into the box
    // The second press on 精灵1 makes the event routine write the text of 编辑框1, now 原文abc; the first
    // press wrote it before the typing.
    click(25, 40);
    window.key("a");
    e2e::settle(0.4);
    // The event routine opens the message box when the key is released. The box must be gone
    // before the next key, or that key would go to the box and not to the game.
    window.key("c"); // shows 信息框, closed with Escape
    e2e::settle(1.0);
    dismiss();
    e2e::settle(0.6);
    window.key("b"); // asks with 输入框
    e2e::settle(1.0);
    answer("xyz");
    e2e::settle(0.6);
    // This has to be the last input: the routine sets 分数 to 42 and switches to 关卡, whose start-up
    // routine writes the value and ends the game.
    window.key("Return"); // switches to 关卡
}

// The event routine of the input table.
constexpr const char* inputEvents =
    "变量 已按\n变量 分数\n"
    "判断(寻找文本(取参数(),“按下键代码”)＝“假”)\n则\n调试输出(取参数())\n结束判断\n"
    "判断(取参数()＝“按下精灵”＋精灵1)\n则\n调试输出(取标签文字(编辑框1))\n结束判断\n"
    "判断(取参数()＝“按下键代码65”)\n则\n判断(已按＝“”)\n则\n调试输出(“首次A”)\n已按＝“是”\n结束判断\n结束判断\n"
    "判断(取参数()＝“放开键代码65”)\n则\n已按＝“”\n结束判断\n"
    "判断(取参数()＝“放开键代码66”)\n则\n变量 答\n输入框(“问”,“题”,“初”,答)\n调试输出(“答”＋答)\n结束判断\n"
    "判断(取参数()＝“放开键代码67”)\n则\n信息框(“看这里”,0,“题”)\n调试输出(“看过”)\n结束判断\n"
    "判断(取参数()＝“放开键代码13”)\n则\n分数＝“42”\n切换窗口(“关卡”)\n结束判断";

// The values of a Chromium log's console lines; every other console line,
// an error, into `errors`.
std::vector<std::string> consoleValues(const std::string& log, std::vector<std::string>& errors) {
    std::vector<std::string> values;
    // Reads one log line at a time, so a value must not contain a line break: its first part would
    // lack the closing source mark and be counted as an error.
    for (const std::string& line : base::splitText(log, "\n")) {
        if (line.find("CONSOLE") == std::string::npos)
            continue;
        // A console line has the form CONSOLE(7)] "*  首次A", source: and so on, from which 首次A is
        // taken. The end is searched from the right, so that quotes within the message do not cut
        // it short.
        const std::size_t open = line.find("] \"");
        const std::size_t close = line.rfind("\", source: ");
        // The last condition keeps the length computed below from going under zero. A line that
        // does not fit the form is kept whole as an error instead of being dropped.
        if (open == std::string::npos || close == std::string::npos || close < open + 3) {
            errors.push_back(line);
            continue;
        }
        const std::string message = base::utf8ToGbk(line.substr(open + 3, close - open - 3));
        if (message.starts_with("*  "))
            values.push_back(message.substr(3));
        else
            errors.push_back(message);
    }
    return values;
}

TEST_F(PageParity, PressesKeysTypingAndAWindowSwitchGiveThePlayersEventsInThePage) {
    const std::string chromium = chromiumProgram();
    ASSERT_FALSE(chromium.empty()) << "chromium is not installed (scripts/deps.sh)";
    // Added after the fixture's three objects, so it becomes number 4 and leaves their numbers as
    // they were.
    project::addEditBoxObject(state, "原文", 0, "宋体", 9, 150, 100);
    state.sceneObjects.back().name = "编辑框1";
    state.sceneObjects.back().width = 80;
    state.sceneObjects.back().height = 24;
    state.subWindowNames = {"关卡"};
    // 分数 starts at 0 and becomes 42 only just before the switch, so 关卡42 shows that the value was
    // carried over. Hiding 文字1 here is what makes the click on it do nothing.
    state.windowSections[1] = "变量 分数\r\n分数＝“0”\r\n显示精灵(文字1,0)";
    // The routine logs each event except key presses. 已按 lets 首次A through once until A is
    // released, so a key that repeats while held does not change the output.
    state.windowSections[2] = crlf(inputEvents);
    ASSERT_TRUE(project::saveCurrentWindow(studio, true));
    // The other window shows what the first one left in 分数.
    write(inRun("关卡"), ".子程序调试输出(“关卡”＋分数)\r\n结束().子程序.子程序.子程序");

    // Declared outside the two blocks below, so the display outlives both programs that draw on
    // it.
    e2e::Display display;
    const std::string game = inRun("游戏");
    ASSERT_TRUE(publish::buildGameFolder(studio, game));
    std::vector<std::string> inPlayer;
    {
        e2e::Program player(display, base::nativePath(game) + "/GAME.exe", base::nativePath(game));
        const e2e::Window window = e2e::Window::find(display, player, "对照");
        e2e::settle(0.5);
        playInput(window, 0, [&](const std::string& text) {
            // In the game the input box is a window of its own. Ctrl+A selects the preset 初, so
            // that the typed answer replaces it.
            const e2e::Window dialog = e2e::Window::another(display, player, window);
            dialog.focus();
            dialog.key("ctrl+a");
            dialog.type(text);
            dialog.key("Return");
            // Focus goes back only once the dialog has closed, so that the next key reaches the
            // game window.
            dialog.waitUntilGone(10);
            window.focus();
        }, [&] {
            const e2e::Window box = e2e::Window::another(display, player, window);
            box.focus();
            box.key("Escape");
            EXPECT_TRUE(box.waitUntilGone(10)) << "the message box stayed";
            window.focus();
        });
        EXPECT_TRUE(e2e::waitForText(base::nativePath(game) + "/" + base::gbkToUtf8("调试.txt"),
                                     "关卡42", 20));
        // The log is read after the game has ended, when nothing more is written to it.
        player.waitForExit(20);
        const std::string log = base::readWholeFile(base::joinPath(game, "调试.txt")).value_or("");
        inPlayer = base::splitText(log, "\r\n*  ");
        if (!inPlayer.empty())
            inPlayer.erase(inPlayer.begin());
    }

    const std::string web = inRun("web");
    publish::exportWebFolder(studio, web);
    const std::string log = native_.string() + "/chromium.log";
    // With logging on, Chromium writes the page's console lines to the given file. --app opens a
    // window without tabs or address bar, which keeps the canvas at a fixed place near its corner.
    std::vector<std::string> arguments = {
        "--test-type", "--no-first-run", "--disable-gpu", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--enable-logging", "--log-file=" + log,
        "--user-data-dir=" + native_.string() + "/profile", "--window-position=0,0",
        "--window-size=420,420", "--app=file://" + base::nativePath(web) + "/main.html"};
    // Here the list holds only arguments, the program being passed separately, so the option can
    // go first.
    if (::geteuid() == 0)
        arguments.insert(arguments.begin(), "--no-sandbox");
    std::vector<std::string> inPage, errors;
    {
        e2e::Program browser(display, chromium, base::nativePath(web), {}, arguments);
        const e2e::Window window = e2e::Window::find(display, browser, "对照", 60);
        e2e::settle(1.0);
        // The browser asks inside its own window.
        playInput(window, 8, [&](const std::string& text) {
            window.key("ctrl+a");
            window.type(text);
            window.key("Return");
        }, [&] { window.key("Escape"); });
        // 关卡42 is the last value the scripts write, so once it ends the list the page has handled
        // all of the input.
        EXPECT_TRUE(e2e::waitUntil(
            [&] {
                inPage = consoleValues(base::readWholeFile(base::systemPathFromNative(log)).value_or(""),
                                       errors);
                return !inPage.empty() && inPage.back() == "关卡42";
            },
            20));
    }
    // Read once more after the block has ended, so that lines logged after the last look are
    // included, errors among them.
    inPage = consoleValues(base::readWholeFile(base::systemPathFromNative(log)).value_or(""), errors);
    for (const std::string& error : errors)
        ADD_FAILURE() << "console: " << base::gbkToUtf8(error);
    std::vector<std::string> a, b;
    for (const std::string& v : inPlayer)
        a.push_back(base::gbkToUtf8(v));
    for (const std::string& v : inPage)
        b.push_back(base::gbkToUtf8(v));
    // The whole sequence is compared, so an event that is missing, doubled or out of order fails
    // as well as a wrong value.
    EXPECT_EQ(a, b);
    // What the player answered, so that the input is known to have arrived.
    for (const char* value : {"双击精灵2", "原文abc", "首次A", "答xyz", "看过", "关卡42"})
        EXPECT_NE(std::find(a.begin(), a.end(), base::gbkToUtf8(value)), a.end()) << base::gbkToUtf8(value);
    // 文字1 is object 3, and a press that reached it would have been logged as 按下精灵3. The lists
    // being equal does not rule this out, since both sides could have reported it.
    EXPECT_EQ(std::find(a.begin(), a.end(), base::gbkToUtf8("按下精灵3")), a.end()) << "hidden 文字1";
}

} // namespace
