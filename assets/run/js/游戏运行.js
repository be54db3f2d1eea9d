// The game script as the player runs it, for the exported pages. A page
// hands over its window's game data (the engine line, the declarations and
// creation lines, and the start-up, event and timer routines) and the runtime
// runs it line by line with the player's rules: every value is a text, a
// term is a built-in, an engine command, a literal, a variable or the
// integer of its text, in that order, and objects are numbered as the
// player numbers them. The page draws; the runtime keeps the page's
// variables of every object (<name>x, <name>y, <name>w, <name>s, <name>显示,
// ...) as the object table holds them.
var 游戏 = (function () {
    "use strict";

    var 数标 = "<22%1,1,12>o(x)";
    var 最大整数 = 9223372036854775807n;
    var 最小整数 = -9223372036854775808n;

    // ---- texts ----

    function 全部替换(文本, 旧, 新) {
        if (旧 === "") return 文本;
        return 文本.split(旧).join(新);
    }
    function 含有(文本, 部分) {
        return 文本.indexOf(部分) >= 0;
    }
    function 命令名(行) {
        var 位 = 行.indexOf("(");
        return 位 < 0 ? 行 : 行.substring(0, 位);
    }
    function 括号差(文本) {
        var 差 = 0;
        for (var i = 0; i < 文本.length; ++i) {
            var c = 文本.charCodeAt(i);
            if (c === 40) ++差;
            else if (c === 41) --差;
        }
        return 差;
    }
    function 平衡切分(文本, 分隔, 连接) {
        var 片 = 文本.split(分隔);
        var 结果 = [];
        for (var i = 0; i < 片.length;) {
            var 项 = 片[i++];
            var 差 = 括号差(项);
            while (差 !== 0 && i < 片.length) {
                项 += 连接 + 片[i];
                差 += 括号差(片[i]);
                ++i;
            }
            结果.push(项);
        }
        return 结果;
    }
    function 参数部分(行) {
        var 位 = 行.indexOf("(");
        if (位 < 0) return "";
        var 余 = 行.substring(位 + 1);
        return 余.length > 0 ? 余.substring(0, 余.length - 1) : 余;
    }
    function 调用参数(行) {
        return 平衡切分(参数部分(行), ",", ",");
    }
    function 到整数值(文本) {
        var i = 0, n = 文本.length;
        while (i < n && " \t\r\n\v\f".indexOf(文本[i]) >= 0) ++i;
        var 负 = false;
        if (i < n && (文本[i] === "+" || 文本[i] === "-")) {
            负 = 文本[i] === "-";
            ++i;
        }
        var 起 = i;
        while (i < n && 文本.charCodeAt(i) >= 48 && 文本.charCodeAt(i) <= 57) ++i;
        if (i === 起) return 0n;
        var 值 = BigInt(文本.substring(起, i));
        if (负) {
            值 = -值;
            return 值 < 最小整数 ? 最小整数 : 值;
        }
        return 值 > 最大整数 ? 最大整数 : 值;
    }
    function 到小整数(值) {
        if (值 > 2147483647n) return 2147483647;
        if (值 < -2147483648n) return -2147483648;
        return Number(值);
    }
    function 去数标(文本) {
        return 全部替换(文本, 数标, "");
    }
    function 类型整数(文本) {
        return 含有(文本, 数标) ? 到整数值(去数标(文本)) : 到整数值(文本);
    }
    function 整数文本(值) {
        return 值.toString();
    }
    function 整数双精度(值) {
        var 文 = BigInt(Math.round(值)).toString();
        return 文 === "-0" ? "0" : 文;
    }
    function 小数双精度(值) {
        var 文 = 值.toFixed(6);
        var 点 = 文.indexOf(".");
        if (点 >= 0) {
            var 末 = 文.length - 1;
            while (末 > 点 && 文[末] === "0") --末;
            文 = 文.substring(0, 末 === 点 ? 点 : 末 + 1);
        }
        return 文 === "-0" ? "0" : 文;
    }
    function 在范围(值) {
        return 值 >= 最小整数 && 值 <= 最大整数;
    }
    // 加, 减, 乘 and 除 on two integers: a whole number, or the text of a
    // fraction or of a result beyond 64 bits.
    function 算(运算, a, b) {
        var 值;
        switch (运算) {
        case "加": 值 = a + b; return 在范围(值) ? 值 : 整数双精度(Number(a) + Number(b));
        case "减": 值 = a - b; return 在范围(值) ? 值 : 整数双精度(Number(a) - Number(b));
        case "乘": 值 = a * b; return 在范围(值) ? 值 : 整数双精度(Number(a) * Number(b));
        default:
            if (b === 0n) return 0n;
            if (b === -1n && a === 最小整数) return 整数双精度(-Number(a));
            if (a % b === 0n) return a / b;
            return 小数双精度(Number(a) / Number(b));
        }
    }

    // ---- the state of the game ----

    var 变量名表 = [];
    var 变量值 = new Map();
    var 返回值 = "";
    var 例程 = ["", "", "", ""];
    var 对象表 = [];
    var 已销毁数 = 0;
    var 下个身份 = 0;
    var 已结束 = false;
    var 运行层数 = 0;
    var 表达式层数 = 0;
    var 当前运行 = null;
    var 赋值目标 = "";
    var 时钟开 = true;
    var 键盘时钟 = 0;
    var 键盘文本 = "";
    var 窗口 = { 标题: "", 高: 0, 宽: 0 };
    var 编辑层 = null;
    var 编辑对象 = 0;
    var 鼠标 = { x: 0, y: 0 };
    var 点击次数 = 0;
    var 网页层 = null;
    var 视频层 = null;
    var 音乐 = null;
    var 引擎命令 = {};
    var 接口 = {};

    function 查变量(名) {
        return 变量值.has(名) ? 名 : null;
    }
    function 声明(名) {
        if (!变量值.has(名)) {
            变量名表.push(名);
            变量值.set(名, "");
        }
    }
    function 赋(名, 值) {
        if (名 !== null && 变量值.has(名)) 变量值.set(名, 值);
    }
    function 最后变量() {
        return 变量名表.length ? 变量名表[变量名表.length - 1] : "";
    }

    // ---- prepared lines ----

    var 内置名 = ["取随机数", "文件是否存在", "到文本", "到整数", "加", "减", "乘", "除", "取参数",
        "换行", "子文本替换", "子字节集替换", "寻找文本", "读入文本", "取变量", "取运行目录",
        "读入文件", "快照", "取回数据", "取字体大小"];
    var 语句名 = ["返回", "延时", "延迟", "信息框", "结束", "输入框", "声明调用", "连接服务器",
        "发送数据", "鸣叫", "运行", "写到文件", "打开网页", "播放视频", "调试输出", "销毁网页",
        "跳出循环", "打开文件对话框", "判断", "循环", "赋值"];
    var 条件符 = ["＝", "＞", "＜", "≥", "≤", "≠"];

    var 项缓存 = new Map();
    var 式缓存 = new Map();
    var 例程缓存 = new Map();

    function 准备项(文本) {
        var 项 = 项缓存.get(文本);
        if (项) return 项;
        项 = { 文本: 文本, 名: 命令名(文本), 参数: null };
        项.内置 = 内置名.indexOf(项.名) >= 0 ? 项.名 : "";
        项.字面 = 含有(文本, "“") && 含有(文本, "”");
        if (项.字面) 项.字面值 = 全部替换(全部替换(文本, "“", ""), "”", "");
        项.整数 = 到整数值(文本);
        项缓存.set(文本, 项);
        return 项;
    }
    function 项参数(项, k) {
        if (!项.参数) 项.参数 = 调用参数(项.文本);
        return k >= 1 && k <= 项.参数.length ? 项.参数[k - 1] : "";
    }
    function 准备式(文本) {
        var 式 = 式缓存.get(文本);
        if (式) return 式;
        式 = [];
        if (文本 !== "") {
            var 全角 = 含有(文本, "＋");
            平衡切分(文本, 全角 ? "＋" : "+", "＋").forEach(function (t) { 式.push(准备项(t)); });
        }
        式缓存.set(文本, 式);
        return 式;
    }
    function 准备条件(文本) {
        for (var i = 0; i < 条件符.length; ++i) {
            if (!含有(文本, 条件符[i])) continue;
            var 片 = 文本.split(条件符[i]);
            return { 符: i + 1, 左: 片[0], 右: 片.length > 1 ? 片[1] : "" };
        }
        return { 符: 0, 左: "", 右: "" };
    }
    function 准备行(文本) {
        var 行 = { 文本: 文本, 空: 文本 === "", 名: 命令名(文本), 种: "其他", 块: "" };
        行.循环尾 = 行.名 === "循环尾";
        if (文本 === "结束判断") 行.块 = "结束";
        else if (文本 === "则") 行.块 = "则";
        else if (文本 === "否则") 行.块 = "否则";
        行.开判断 = 含有(文本, "判断(");
        if (含有(文本, "＝") && !含有(文本, "判断")) {
            var 片 = 文本.split("＝");
            行.种 = "赋值";
            行.目标 = 片[0];
            行.值 = 片.length > 1 ? 片[1] : "";
            return 行;
        }
        if (含有(文本, "变量 ")) {
            行.种 = "声明";
            行.目标 = 全部替换(文本, "变量 ", "");
            return 行;
        }
        if (语句名.indexOf(行.名) >= 0) {
            行.种 = "语句";
            行.参数 = 调用参数(文本);
            if (行.名 === "判断") 行.条件 = 准备条件(行.参数[0]);
        }
        return 行;
    }
    function 准备例程(文本) {
        var 例 = 例程缓存.get(文本);
        if (例) return 例;
        例 = 文本.split("\r\n").map(准备行);
        例程缓存.set(文本, 例);
        return 例;
    }

    // ---- evaluation ----

    function 求式(文本) {
        if (已结束 || 表达式层数 >= 1000) return "";
        ++表达式层数;
        var 式 = 准备式(文本), 值 = "";
        for (var i = 0; i < 式.length; ++i) 值 += 求项(式[i]);
        --表达式层数;
        return 值;
    }
    // Where a term's value comes from, decided in the player's order.
    function 定位(项) {
        if (项.内置) return { 算得: 求内置(项) };
        if (Object.prototype.hasOwnProperty.call(引擎命令, 项.名)) {
            var 结果 = 运行引擎命令(项.文本);
            if (结果 !== "") return { 算得: 结果 };
        }
        if (有模块(项.名)) return { 算得: 模块作项(项) };
        if (项.字面) return { 字面: true };
        var 名 = 查变量(项.文本);
        return 名 !== null ? { 变量: 名 } : { 整数: true };
    }
    function 求项(项) {
        var 处 = 定位(项);
        if (处.字面) return 项.字面值;
        if (处.变量 !== undefined) return 变量值.get(处.变量);
        if (处.整数) return 整数文本(项.整数);
        return 处.算得;
    }
    function 是算术(项) {
        return 项.内置 === "加" || 项.内置 === "减" || 项.内置 === "乘" || 项.内置 === "除";
    }
    function 算术(项) {
        var a = 整数式(项参数(项, 1), false);
        var b = 整数式(项参数(项, 2), false);
        return 算(项.内置, a, b);
    }
    // The value of an expression read as an integer.
    function 整数式(文本, 类型) {
        var 式 = 准备式(文本);
        if (式.length !== 1) {
            var v = 求式(文本);
            return 类型 ? 类型整数(v) : 到整数值(v);
        }
        if (已结束 || 表达式层数 >= 1000) return 0n;
        ++表达式层数;
        var 值 = 整数项(式[0], 类型);
        --表达式层数;
        return 值;
    }
    function 整数项(项, 类型) {
        if (是算术(项)) {
            var r = 算术(项);
            return typeof r === "bigint" ? r : 到整数值(r);
        }
        var 处 = 定位(项);
        if (处.字面) return 类型 ? 类型整数(项.字面值) : 到整数值(项.字面值);
        if (处.变量 !== undefined) {
            var v = 变量值.get(处.变量);
            return 类型 ? 类型整数(v) : 到整数值(v);
        }
        if (处.整数) return 项.整数;
        return 类型 ? 类型整数(处.算得) : 到整数值(处.算得);
    }
    function 参数值(项, k) {
        return 求式(项参数(项, k));
    }
    function 真假(是) {
        return 是 ? "真" : "假";
    }
    function 求内置(项) {
        switch (项.内置) {
        case "取随机数": {
            var 低 = 整数式(项参数(项, 1), false), 高 = 整数式(项参数(项, 2), false);
            if (高 <= 低) return 整数文本(低);
            return 整数文本(低 + BigInt(Math.floor(Math.random() * Number(高 - 低 + 1n))));
        }
        case "文件是否存在":
            参数值(项, 1);
            return "";
        case "到文本":
            return 去数标(参数值(项, 1));
        case "到整数":
            return 参数值(项, 1) + 数标;
        case "加": case "减": case "乘": case "除": {
            var r = 算术(项);
            return typeof r === "bigint" ? 整数文本(r) : r;
        }
        case "取参数":
            return 当前运行 ? 当前运行.参数 : "";
        case "换行":
            return "\r\n";
        case "子文本替换":
        case "子字节集替换":
        case "寻找文本": {
            var 文 = 参数值(项, 1), 部分 = 参数值(项, 2);
            if (项.内置 === "寻找文本") return 真假(含有(文, 部分));
            return 全部替换(文, 部分, "");
        }
        case "读入文本":
        case "读入文件":
        case "快照":
        case "取回数据":
            if (项.内置 !== "快照" && 项.内置 !== "取回数据") 参数值(项, 1);
            return "";
        case "取变量": {
            var 名 = 查变量(项参数(项, 1));
            return 名 === null ? "" : 变量值.get(名);
        }
        case "取运行目录": {
            var 路径 = decodeURIComponent(location.pathname);
            return 路径.substring(0, 路径.lastIndexOf("/"));
        }
        case "取字体大小": {
            var o = 对象(到小整数(到整数值(参数值(项, 1))));
            return o ? String(o.fontSize) : "";
        }
        }
        return "";
    }
    function 求条件(条件) {
        if (条件.符 === 0) return 0;
        if (条件.符 === 1 || 条件.符 === 6) {
            var 左 = 求式(条件.左), 右 = 求式(条件.右);
            return (左 === 右) === (条件.符 === 1) ? 1 : 0;
        }
        var a = 整数式(条件.左, true), b = 整数式(条件.右, true);
        switch (条件.符) {
        case 2: return a > b ? 1 : 0;
        case 3: return a < b ? 1 : 0;
        case 4: return a >= b ? 1 : 0;
        default: return a <= b ? 1 : 0;
        }
    }

    // ---- running routines ----

    function 运行例程(文本, 参数) {
        if (已结束 || 运行层数 >= 200) return;
        var 行表 = 准备例程(文本);
        var 运行 = { 参数: 参数, 循环栈: [], 判断栈: [], 行号: 0 };
        var 外层 = 当前运行;
        当前运行 = 运行;
        ++运行层数;
        try {
            var 下 = 0;
            while (下 < 行表.length && !已结束) {
                var 行 = 行表[下];
                运行.行号 = 下 + 1;
                ++下;
                if (行.空) continue;
                if (行.循环尾 && 运行.循环栈.length) {
                    下 = 运行.循环栈[运行.循环栈.length - 1];
                    continue;
                }
                if (运行.判断栈.length) {
                    var 顶 = 运行.判断栈[运行.判断栈.length - 1];
                    if (行.块 === "结束") { 运行.判断栈.pop(); continue; }
                    if (顶.状态 === "完") {
                        if (行.开判断) 运行.判断栈.push({ 结果: 0, 状态: "完" });
                        continue;
                    }
                    if (行.块 === "则") { 顶.状态 = "则"; continue; }
                    if (行.块 === "否则") { 顶.状态 = "否则"; continue; }
                    if ((顶.状态 === "则" && 顶.结果 !== 1) || (顶.状态 === "否则" && 顶.结果 !== 0)) {
                        if (行.开判断) 运行.判断栈.push({ 结果: 0, 状态: "完" });
                        continue;
                    }
                }
                if (!运行行(行, 运行)) break;
            }
        } finally {
            --运行层数;
            当前运行 = 外层;
        }
    }
    function 运行行(行, 运行) {
        switch (行.种) {
        case "赋值": {
            var 旧目标 = 赋值目标;
            赋值目标 = 行.目标;
            var 值 = 求式(行.值);
            赋值目标 = 旧目标;
            赋(查变量(行.目标), 值);
            break;
        }
        case "声明":
            声明(行.目标);
            break;
        case "语句":
            return 运行语句(行, 运行);
        default:
            if (有模块(行.名)) 模块作语句(行.名, 行.文本);
            else if (Object.prototype.hasOwnProperty.call(引擎命令, 行.名)) 运行引擎命令(行.文本);
        }
        return !已结束;
    }
    function 行参数(行, k) {
        return k >= 1 && k <= 行.参数.length ? 行.参数[k - 1] : "";
    }
    function 暂停(毫秒) {
        // The script waits; nothing else of the page runs meanwhile.
        var 到 = performance.now() + 毫秒;
        while (performance.now() < 到) { /* waiting */ }
    }
    function 运行语句(行, 运行) {
        var 值 = function (k) { return 求式(行参数(行, k)); };
        switch (行.名) {
        case "返回":
            返回值 = 值(1);
            return false;
        case "延时":
        case "延迟":
            暂停(Math.max(到小整数(到整数值(去数标(值(3)))), 0));
            break;
        case "信息框": {
            var 文 = 值(1);
            值(2);
            值(3);
            window.alert(文);
            break;
        }
        case "结束":
            结束();
            return false;
        case "输入框": {
            var 提示 = 值(1);
            值(2);
            var 初 = 值(3);
            var 答 = window.prompt(提示, 初);
            赋(查变量(行参数(行, 4)), 答 === null || 答 === undefined ? "" : String(答));
            break;
        }
        case "打开文件对话框":
            值(1); 值(2); 值(3);
            赋(查变量(行参数(行, 4)), "");
            break;
        case "声明调用":
        case "发送数据":
        case "运行":
            值(1);
            break;
        case "连接服务器":
        case "写到文件":
            值(1); 值(2);
            break;
        case "鸣叫":
            鸣叫();
            break;
        case "打开网页":
        case "播放视频": {
            var 目标 = 值(1);
            var 框 = [值(2), 值(3), 值(4), 值(5)].map(function (v) { return 到小整数(到整数值(v)); });
            if (行.名 === "打开网页") 打开网页(目标, 框);
            else 播放视频(目标, 框);
            break;
        }
        case "调试输出":
            console.log("*  " + 值(1));
            break;
        case "销毁网页":
            if (网页层) { 网页层.remove(); 网页层 = null; }
            break;
        case "跳出循环":
            if (运行.循环栈.length) 运行.循环栈.pop();
            break;
        case "判断":
            运行.判断栈.push({ 结果: 求条件(行.条件), 状态: "" });
            break;
        case "循环":
            运行.循环栈.push(运行.行号);
            break;
        case "赋值": {
            var 名 = 查变量(行参数(行, 1));
            赋(名, 值(2));
            break;
        }
        }
        return !已结束;
    }
    var 声音 = null;
    function 鸣叫() {
        try {
            if (!声音) 声音 = new (window.AudioContext || window.webkitAudioContext)();
            var 振 = 声音.createOscillator();
            振.frequency.value = 880;
            振.connect(声音.destination);
            振.start();
            振.stop(声音.currentTime + 0.15);
        } catch (e) { /* a page without sound stays silent */ }
    }
    function 结束() {
        已结束 = true;
        停止键盘时钟();
        if (音乐) 音乐.pause();
    }

    // ---- modules: the page carries the module files its scripts name ----

    var 模块表 = {};
    var 窗口表 = {};
    function 有模块(名) {
        return Object.prototype.hasOwnProperty.call(模块表, 名);
    }
    function 模块代码(名, 调用行) {
        var 片 = 模块表[名].split("[mk-125]");
        var 码 = 片[0];
        if (片.length > 1) {
            var 参 = 调用参数(调用行);
            for (var k = 1; k < 片.length; ++k) 码 = 全部替换(码, 片[k], k <= 参.length ? 参[k - 1] : "");
        }
        return 码;
    }
    function 模块作语句(名, 行) {
        var 码 = 全部替换(模块代码(名, 行), "取精灵变量()", 最后变量());
        var 片 = 码.split("[22dh22]");
        var 参数 = 当前运行 ? 当前运行.参数 : "";
        if (片.length === 2) {
            运行例程(片[0], 参数);
            例程[2] += "\r\n" + 片[1];
        } else {
            运行例程(码, 参数);
        }
    }
    function 模块作项(项) {
        var 码 = 模块代码(项.名, 项.文本);
        var 片 = 码.split("[22dh22]");
        var 参数 = 当前运行 ? 当前运行.参数 : "";
        if (片.length === 2) {
            运行例程(片[0], 参数);
            例程[2] += "\r\n" + 全部替换(片[1], "取精灵变量()", 最后变量());
        } else {
            运行例程(码, 参数);
        }
        return 返回值;
    }

    // ---- objects ----

    function 新对象() {
        return { imagePath: "", left: 0, top: 0, transparency: 0, text: "", textColour: 0,
            fontName: "", fontSize: 0, isEditBox: 0, visible: 1, width: 0, height: 0,
            collisionChoice: 0, keyColour: 0, rotation: 0, identity: 0, 种: "", 页名: "",
            已计销毁: false };
    }
    function 对象(n) {
        return n >= 1 && n <= 对象表.length ? 对象表[n - 1] : null;
    }
    function 已毁(o) {
        return o.imagePath === "销毁";
    }
    function 有页变量(名) {
        return 名 !== "" && typeof window[名 + "x"] !== "undefined";
    }
    // The picture beside the page that shows an image the script names.
    function 页图片(路径) {
        var 名 = String(路径).split(/[\\\/]/).pop();
        var 点 = 名.indexOf(".");
        if (点 >= 0) 名 = 名.substring(0, 点);
        return 名.replace(/[#,_+\-=*%^$@!]/g, "") + ".png";
    }
    function 颜色文本(值) {
        return 值 < 0 ? "#" : "#" + 值.toString(16).toUpperCase();
    }
    // Writes the object's fields into the page variables that draw it.
    function 同步(o) {
        var 名 = o.页名;
        if (!名) return;
        var 毁 = 已毁(o);
        window[名 + "x"] = 毁 ? -9999 : o.left;
        window[名 + "y"] = 毁 ? -9999 : o.top;
        window[名 + "w"] = o.width;
        window[名 + "s"] = o.height;
        window[名 + "显示"] = o.visible;
        window[名 + "透明度"] = o.transparency;
        window[名 + "淡"] = 0;
        window[名 + "旋转"] = o.rotation;
        window[名 + "转宽"] = o.转宽 === undefined ? o.width : o.转宽;
        if (o.种 === "精灵") {
            var 图 = 毁 ? "" : (o.动画图 || 页图片(o.imagePath));
            if (window[名] && o.页图 !== 图) {
                o.页图 = 图;
                if (图 === "") window[名].removeAttribute("src");
                else window[名].src = 图;
            }
        } else if (o.种 !== "拓展") {
            window[名] = o.text;
            window[名 + "大小"] = String(o.fontSize);
            window[名 + "颜色"] = 颜色文本(o.textColour);
            if (o.fontName !== "") window[名 + "字体"] = o.fontName;
        }
    }
    // An object goes out of the page's drawing.
    function 离页(o) {
        var 名 = o.页名;
        if (!名) return;
        window[名 + "x"] = -9999;
        window[名 + "y"] = -9999;
        window[名 + "显示"] = 0;
        o.页名 = "";
    }
    function 添加(o) {
        o.identity = ++下个身份;
        // The variable the creation is assigned to names the page's object.
        if (有页变量(赋值目标) && !对象表.some(function (p) { return p.页名 === 赋值目标; }))
            o.页名 = 赋值目标;
        对象表.push(o);
        同步(o);
        return 对象表.length;
    }
    function 改(n, 变) {
        var o = 对象(n);
        if (!o) return "";
        变(o);
        同步(o);
        return "";
    }
    function 取(n, 字段) {
        var o = 对象(n);
        return o ? 字段(o) : "";
    }
    function 标记销毁(o) {
        o.imagePath = "销毁";
        if (!o.已计销毁) {
            o.已计销毁 = true;
            ++已销毁数;
        }
        同步(o);
    }
    function 可碰(o) {
        return o.visible !== 0 && !已毁(o) && o.imagePath !== "" && o.collisionChoice !== 1;
    }
    function 相碰(a, b) {
        return a.left + a.width >= b.left && a.left <= b.left + b.width &&
            a.top + a.height >= b.top && a.top <= b.top + b.height;
    }
    function 碰到的(盒, n) {
        var 中 = 0;
        对象表.forEach(function (o, i) {
            if (i + 1 !== n && 可碰(o) && 相碰(盒, o)) 中 = i + 1;
        });
        return 中;
    }
    function 走(n, 量, 查, 竖) {
        var o = 对象(n);
        if (!o) return;
        var 盒 = Object.assign({}, o);
        if (竖) 盒.top = (盒.top + 量) | 0;
        else 盒.left = (盒.left + 量) | 0;
        if (查 === 1 && 碰到的(盒, n) > 0) return;
        o.top = 盒.top;
        o.left = 盒.left;
        同步(o);
    }

    // ---- engine commands ----

    function 整数参数(行, k) {
        return 到小整数(宽整数参数(行, k));
    }
    function 宽整数参数(行, k) {
        return 整数式(项参数(准备项(行), k), false);
    }
    function 文本参数(行, k) {
        return 求式(项参数(准备项(行), k));
    }
    var 对象在先 = {};
    function 运行引擎命令(行) {
        var 名 = 命令名(行);
        var 命令 = 引擎命令[名];
        if (对象在先[名]) {
            if (宽整数参数(行, 1) === 0n) return "";
            return 命令(行, 整数参数(行, 1)) || "";
        }
        return 命令(行) || "";
    }
    function 建文字(行, 编辑框) {
        var o = 新对象();
        o.种 = 编辑框 ? "编辑框" : "文字";
        o.text = 文本参数(行, 1);
        o.textColour = 整数参数(行, 2);
        o.fontName = 文本参数(行, 3);
        o.fontSize = 整数参数(行, 4);
        o.left = 整数参数(行, 5);
        o.top = 整数参数(行, 6);
        o.collisionChoice = 整数参数(行, 7);
        o.keyColour = Number(BigInt.asUintN(32, 宽整数参数(行, 8)));
        o.width = 整数参数(行, 9);
        o.height = 整数参数(行, 10);
        o.isEditBox = 编辑框 ? 1 : 0;
        return String(添加(o));
    }
    function 图片路径(图) {
        var 名 = String(图).split(/[\\\/]/).pop();
        var 点 = 名.indexOf(".");
        return (点 >= 0 ? 名.substring(0, 点) : 名) + ".bmp";
    }
    function 建图(行, 按钮) {
        var o = 新对象();
        o.种 = 按钮 ? "按钮" : "精灵";
        var 图 = 文本参数(行, 1);
        o.left = 整数参数(行, 2);
        o.top = 整数参数(行, 3);
        var k = 4;
        if (按钮) {
            o.text = 文本参数(行, k++);
            o.textColour = 整数参数(行, k++);
            o.fontName = 文本参数(行, k++);
            o.fontSize = 整数参数(行, k++);
        }
        o.collisionChoice = 整数参数(行, k++);
        o.keyColour = Number(BigInt.asUintN(32, 宽整数参数(行, k++)));
        o.width = 整数参数(行, k++);
        o.height = 整数参数(行, k++);
        o.imagePath = 运行目录() + "\\" + 图片路径(图);
        o.图参 = 图;
        return String(添加(o));
    }
    function 运行目录() {
        return 求内置({ 内置: "取运行目录" });
    }
    function 对象命令(名, 做) {
        引擎命令[名] = 做;
        对象在先[名] = true;
    }
    function 命令(名, 做) {
        引擎命令[名] = 做;
    }
    命令("创建引擎", function (行) {
        窗口.标题 = 文本参数(行, 1);
        窗口.高 = 整数参数(行, 2);
        窗口.宽 = 整数参数(行, 3);
        document.title = 窗口.标题;
    });
    命令("创建文字", function (行) { return 建文字(行, false); });
    命令("创建编辑框", function (行) { return 建文字(行, true); });
    命令("创建精灵", function (行) { return 建图(行, false); });
    命令("创建按钮", function (行) { return 建图(行, true); });
    对象命令("置精灵图片", function (行, n) {
        var 图 = 文本参数(行, 2);
        return 改(n, function (o) { o.imagePath = 图; o.图参 = 图; o.动画图 = ""; });
    });
    对象命令("置精灵文字", function (行, n) {
        var 文 = 文本参数(行, 2);
        return 改(n, function (o) { o.text = 文; });
    });
    对象命令("置精灵透明度", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.transparency = v; });
    });
    对象命令("精灵前进", function (行, n) {
        var 步 = 整数参数(行, 2), 查 = 整数参数(行, 3);
        走(n, 步, 查, true);
    });
    对象命令("精灵左移", function (行, n) {
        var 步 = 整数参数(行, 2), 查 = 整数参数(行, 3);
        走(n, 步, 查, false);
    });
    对象命令("移动精灵", function (行, n) {
        var x = 整数参数(行, 2), y = 整数参数(行, 3);
        return 改(n, function (o) { o.left = x; o.top = y; });
    });
    命令("销毁精灵", function (行) {
        var o = 对象(整数参数(行, 1));
        if (o) 标记销毁(o);
    });
    命令("销毁所有精灵", function () { 对象表.forEach(标记销毁); });
    命令("取精灵数", function () { return String(对象表.length - 已销毁数); });
    命令("切换窗口", function (行) { 切换窗口(文本参数(行, 1)); });
    对象命令("取标签文字", function (行, n) { return 取(n, function (o) { return o.text; }); });
    // A fade: 26 steps of 300 ms on the object that holds its number; a
    // faded-out object is destroyed at the end.
    function 淡(n, 出) {
        var o = 对象(n);
        if (!o) return;
        var 身份 = o.identity, 步 = 0, 钟 = 0;
        function 走一步() {
            var 现 = 对象(n);
            if (已结束 || !现 || 现.identity !== 身份) {
                clearInterval(钟);
                return;
            }
            if (步 === 26) {
                clearInterval(钟);
                if (出) 标记销毁(现);
                else 改(n, function (p) { p.transparency = 0; });
                return;
            }
            ++步;
            改(n, function (p) { p.transparency = 出 ? 步 * 10 : (26 - 步) * 10; });
        }
        走一步();
        钟 = setInterval(走一步, 300);
    }
    命令("淡出", function (行) { 淡(整数参数(行, 1), true); });
    命令("淡入", function (行) { 淡(整数参数(行, 1), false); });
    命令("播放音乐", function (行) {
        var 文件 = 文本参数(行, 1);
        if (音乐) 音乐.pause();
        音乐 = new Audio(文件);
        音乐.loop = true;
        var 放 = 音乐.play();
        if (放 && 放.catch) 放.catch(function () { });
    });
    命令("停止音乐", function () { if (音乐) 音乐.pause(); });
    命令("截图", function () { return ""; });
    对象命令("置文字大小", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.fontSize = v; });
    });
    对象命令("置文字颜色", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.textColour = v; });
    });
    对象命令("置文字字体", function (行, n) {
        var v = 文本参数(行, 2);
        return 改(n, function (o) { o.fontName = v; });
    });
    命令("关闭时钟事件", function () { 时钟开 = false; });
    对象命令("置精灵左边", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.left = v; });
    });
    对象命令("置精灵顶边", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.top = v; });
    });
    对象命令("取精灵顶边", function (行, n) { return 取(n, function (o) { return String(o.top); }); });
    对象命令("取精灵左边", function (行, n) { return 取(n, function (o) { return String(o.left); }); });
    命令("刷新", function () { if (typeof 刷新 === "function") 刷新(); });
    对象命令("取精灵图片", function (行, n) { return 取(n, function (o) { return o.imagePath; }); });
    命令("取鼠标横坐标", function () { return String(鼠标.x); });
    命令("取鼠标纵坐标", function () { return String(鼠标.y); });
    命令("取颜色值", function (行) {
        var r = BigInt(整数参数(行, 1)), g = BigInt(整数参数(行, 2)), b = BigInt(整数参数(行, 3));
        return 整数文本(r + g * 256n + b * 65536n);
    });
    对象命令("显示精灵", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.visible = v === 1 ? 1 : 0; });
    });
    命令("取图片宽", function (行) { 文本参数(行, 1); return "0"; });
    命令("取图片高", function (行) { 文本参数(行, 1); return "0"; });
    // Animation packs: each loaded pack steps the objects attached to it
    // through its frames, one frame a step.
    var 动画包表 = {};
    var 包表 = [];
    命令("加载动画包", function (行) {
        var 文件 = 文本参数(行, 1);
        if (!Object.prototype.hasOwnProperty.call(动画包表, 文件)) {
            window.alert("加载动画包失败因为动画包不存在或未放入资源库");
            结束();
            return "";
        }
        包表.push({ 帧: 动画包表[文件], 绑: [] });
        return String(包表.length);
    });
    对象命令("置精灵动画", function (行, n) {
        var k = 整数参数(行, 2);
        var o = 对象(n);
        if (!o || k < 1 || k > 包表.length) return;
        var 绑 = 包表[k - 1].绑;
        for (var i = 0; i < 绑.length; ++i) {
            if (绑[i].n === n) {
                if (绑[i].身份 !== o.identity) {
                    绑[i].身份 = o.identity;
                    绑[i].计数 = 0;
                }
                return;
            }
        }
        绑.push({ n: n, 身份: o.identity, 计数: 0 });
    });
    对象命令("停止动画", function (行, k) {
        // The pack comes first here, the object second.
        var n = 整数参数(行, 2);
        if (k < 1 || k > 包表.length) return;
        var 绑 = 包表[k - 1].绑;
        for (var i = 0; i < 绑.length; ++i) {
            if (绑[i].n === n) {
                绑.splice(i, 1);
                return;
            }
        }
    });
    function 动画步() {
        包表.forEach(function (包) {
            包.绑.forEach(function (b) {
                var o = 对象(b.n);
                if (!包.帧.length || !o || o.identity !== b.身份 || 已毁(o)) return;
                if (b.计数 >= 包.帧.length) b.计数 = 0;
                ++b.计数;
                o.动画图 = 包.帧[b.计数 - 1];
                同步(o);
            });
        });
    }
    对象命令("取碰撞", function (行, n) {
        var o = 对象(n);
        return o ? n + "碰撞到" + 碰到的(o, n) : "";
    });
    // The canvas is the game's window: it takes the new size (a new size
    // clears it; the next frame draws it again).
    function 画布尺寸(宽, 值) {
        var 画布 = document.getElementById("tCanvas");
        if (画布) 画布[宽 ? "width" : "height"] = Math.max(0, 值);
    }
    命令("置窗口高", function (行) { 窗口.高 = 整数参数(行, 1); 画布尺寸(false, 窗口.高); });
    命令("置窗口宽", function (行) { 窗口.宽 = 整数参数(行, 1); 画布尺寸(true, 窗口.宽); });
    命令("置窗口标题", function (行) { 窗口.标题 = 文本参数(行, 1); document.title = 窗口.标题; });
    命令("取窗口宽", function () { return String(窗口.宽); });
    命令("取窗口高", function () { return String(窗口.高); });
    命令("取窗口标题", function () { return 窗口.标题; });
    命令("隐藏鼠标", function () { if (window.canvas) canvas.style.cursor = "none"; });
    命令("显示鼠标", function () { if (window.canvas) canvas.style.cursor = ""; });
    命令("完全销毁精灵", function (行) {
        var n = 整数参数(行, 1);
        var o = 对象(n);
        if (!o) return;
        if (o.已计销毁) --已销毁数;
        离页(o);
        对象表.splice(n - 1, 1);
    });
    // A loaded window's objects follow the page's; its event and timer
    // routines run after the page's own.
    var 子窗口表 = [];
    function 移动子窗口(w, x, y) {
        if (w < 1 || w > 子窗口表.length) return;
        var r = 子窗口表[w - 1];
        var 限 = function (v) { return Math.max(-2147483648, Math.min(2147483647, v)); };
        var dx = x - r.x, dy = y - r.y;
        for (var i = 1; i <= r.数; ++i) 改(r.首 + i, function (o) { o.left = 限(o.left + dx); o.top = 限(o.top + dy); });
        r.x = x;
        r.y = y;
    }
    function 加载窗口(文件) {
        var 名 = String(文件).split(/[\\\/]/).pop();
        if (!Object.prototype.hasOwnProperty.call(窗口表, 名)) return;
        var 片 = 窗口表[名].split(".子程序");
        if (片.length && 片[片.length - 1] === "") 片.pop();
        while (片.length < 4) 片.push("");
        例程[2] += "\r\n" + 片[2];
        例程[3] += "\r\n" + 片[3];
        时钟开 = true;
        var 旧目标 = 赋值目标;
        赋值目标 = "";
        运行例程(片[0], "");
        if (!已结束) 运行例程(片[1], "");
        赋值目标 = 旧目标;
    }
    命令("载入窗口", function (行) {
        var 前 = 对象表.length;
        加载窗口(文本参数(行, 1));
        子窗口表.push({ 数: Math.max(前, 对象表.length) - 前, x: 0, y: 0, 首: 前 });
        var w = 子窗口表.length;
        var x = 整数参数(行, 2), y = 整数参数(行, 3);
        移动子窗口(w, x, y);
        return String(w);
    });
    对象命令("置精灵高度", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.height = v; });
    });
    对象命令("置精灵宽度", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { o.width = v; });
    });
    对象命令("取精灵高度", function (行, n) { return 取(n, function (o) { return String(o.height); }); });
    对象命令("取精灵宽度", function (行, n) { return 取(n, function (o) { return String(o.width); }); });
    命令("载入骨骼动画", function (行) {
        var 角度 = 文本参数(行, 1);
        var n = 整数参数(行, 2);
        var o = 对象(n);
        if (n === 0 || !o) return;
        改(n, function (p) { 居中(p); });
        骨骼表.push({ n: n, 身份: o.identity, 角度: 角度.split(">"), 步: 0 });
    });
    命令("优化显示", function (行) { 整数参数(行, 1); });
    命令("销毁窗口", function (行) {
        var w = 整数参数(行, 1);
        if (w < 1 || w > 子窗口表.length) return;
        var r = 子窗口表[w - 1];
        for (var i = 1; i <= r.数; ++i) 改(r.首 + i, function (o) { o.imagePath = "销毁"; });
    });
    命令("移动窗口位置", function (行) {
        var w = 整数参数(行, 1), x = 整数参数(行, 2), y = 整数参数(行, 3);
        移动子窗口(w, x, y);
    });
    // Turning an object makes its place the point it turns about, as the
    // player does at every turn, and keeps its width of then: the turned
    // object is drawn at that width over its picture's, whatever width it
    // is given later.
    function 居中(o) {
        o.转宽 = o.width;
        o.left = (o.left + Math.trunc(o.width / 2)) | 0;
        o.top = (o.top + Math.trunc(o.height / 2)) | 0;
    }
    对象命令("置精灵旋转", function (行, n) {
        var v = 整数参数(行, 2);
        return 改(n, function (o) { 居中(o); o.rotation = v; });
    });
    var 骨骼表 = [];
    function 骨骼步() {
        骨骼表.forEach(function (骨) {
            if (!骨.角度.length) return;
            var 步 = 骨.步 >= 骨.角度.length ? 1 : 骨.步 + 1;
            var o = 对象(骨.n);
            if (!o || o.identity !== 骨.身份) return;
            o.rotation = 到小整数(到整数值(骨.角度[步 - 1]));
            骨.步 = 步;
            同步(o);
        });
    }

    function 层(标签, 框) {
        var 元素 = document.createElement(标签);
        var 画布 = document.getElementById("tCanvas");
        var 界 = 画布 ? 画布.getBoundingClientRect() : { left: 0, top: 0 };
        元素.style.position = "absolute";
        元素.style.left = (界.left + window.scrollX + 框[0]) + "px";
        元素.style.top = (界.top + window.scrollY + 框[1]) + "px";
        元素.style.width = 框[2] + "px";
        元素.style.height = 框[3] + "px";
        元素.style.border = "0";
        document.body.appendChild(元素);
        return 元素;
    }
    function 打开网页(目标, 框) {
        if (网页层) 网页层.remove();
        网页层 = 层("iframe", 框);
        网页层.src = 目标;
    }
    function 播放视频(目标, 框) {
        if (视频层) 视频层.remove();
        视频层 = 层("video", 框);
        视频层.src = 目标;
        视频层.autoplay = true;
    }

    // ---- windows ----

    var 存放名 = "游戏运行.变量";
    function 切换窗口(文件) {
        // The player keeps every variable and starts the other window's
        // routines; the page hands its variables to the other page.
        var 页 = String(文件).split(/[\\\/]/).pop();
        var 值表 = 变量名表.map(function (名) { return [名, 变量值.get(名)]; });
        try {
            sessionStorage.setItem(存放名, JSON.stringify(值表));
        } catch (e) { /* the next page starts without them */ }
        例程 = ["", "", "", ""];
        对象表.forEach(离页);
        对象表 = [];
        已销毁数 = 0;
        已结束 = true;
        停止键盘时钟();
        location.href = (页 === "数据.date" ? "main" : 页) + ".html";
    }
    function 取回变量() {
        var 文;
        try {
            文 = sessionStorage.getItem(存放名);
            sessionStorage.removeItem(存放名);
        } catch (e) {
            return false;
        }
        if (!文) return false;
        JSON.parse(文).forEach(function (对) {
            声明(对[0]);
            变量值.set(对[0], 对[1]);
        });
        return true;
    }

    // ---- input ----

    function 提交编辑() {
        if (!编辑层 || 编辑层.style.display === "none") return;
        var 文 = 编辑层.value;
        对象表.forEach(function (o) {
            if (o.identity === 编辑对象) {
                o.text = 文;
                同步(o);
            }
        });
        编辑层.style.display = "none";
    }
    function 显示编辑(o) {
        if (!编辑层) {
            编辑层 = 层("input", [0, 0, 0, 0]);
            编辑层.type = "text";
            编辑层.style.padding = "0";
        }
        var 画布 = document.getElementById("tCanvas");
        var 界 = 画布 ? 画布.getBoundingClientRect() : { left: 0, top: 0 };
        编辑层.style.left = (界.left + window.scrollX + o.left) + "px";
        编辑层.style.top = (界.top + window.scrollY + o.top) + "px";
        编辑层.style.width = o.width + "px";
        编辑层.style.height = o.height + "px";
        编辑层.style.font = o.fontSize + "pt " + (o.fontName || "sans-serif");
        编辑层.value = o.text;
        编辑层.style.display = "";
        编辑对象 = o.identity;
        // After the press has given the page its focus.
        setTimeout(function () { 编辑层.focus(); }, 0);
    }
    function 点中(前缀, x, y) {
        for (var k = 对象表.length; k >= 1; --k) {
            var o = 对象表[k - 1];
            if (o.visible === 0 || 已毁(o)) continue;
            if (!(o.left < x && x < o.left + o.width && o.top < y && y < o.top + o.height)) continue;
            if (前缀 === "按下精灵" && o.isEditBox === 1) 显示编辑(o);
            引发(前缀 + k);
            return;
        }
    }
    function 引发(文本) {
        if (已结束) return;
        运行例程(例程[2], 文本);
    }
    function 停止键盘时钟() {
        if (键盘时钟) clearInterval(键盘时钟);
        键盘时钟 = 0;
    }
    接口.事件 = function (类型, x, y) {
        if (已结束) return;
        x = Math.trunc(Number(x) || 0);
        y = Math.trunc(Number(y) || 0);
        switch (类型) {
        case "按下精灵":
            // The second press of a double click is the double click, as
            // the player's window gives it.
            if (点击次数 === 2) {
                点中("双击精灵", x, y);
                break;
            }
            提交编辑();
            点中(类型, x, y);
            break;
        case "放开精灵":
        case "双击精灵":
            点中(类型, x, y);
            break;
        case "按下键代码":
            // While one key repeats, the others and the browser's own
            // repeats are not events.
            if (键盘时钟 || (编辑层 && document.activeElement === 编辑层)) return;
            键盘文本 = "按下键代码" + x;
            引发(键盘文本);
            if (!已结束) 键盘时钟 = setInterval(function () { 引发(键盘文本); }, 1);
            break;
        case "放开键代码":
            if (编辑层 && document.activeElement === 编辑层) return;
            引发("放开键代码" + x);
            停止键盘时钟();
            break;
        }
    };
    接口.时钟 = function () {
        if (已结束 || !时钟开) return;
        if (例程[3] === "") {
            时钟开 = false;
            return;
        }
        运行例程(例程[3], "");
    };
    // The page's game data: the engine line, the declarations and creation
    // lines, then the three routines, each after ".子程序".
    接口.开始 = function (数据, 模块, 窗口, 动画包) {
        模块表 = 模块 || {};
        窗口表 = 窗口 || {};
        动画包表 = 动画包 || {};
        setInterval(function () {
            if (已结束) return;
            动画步();
            骨骼步();
        }, 100);
        var 片 = 数据.split(".子程序");
        if (片.length && 片[片.length - 1] === "") 片.pop();
        while (片.length < 4) 片.push("");
        例程 = 片.slice(0, 4);
        取回变量();
        document.addEventListener("mousedown", function (e) { 点击次数 = e.detail; }, true);
        document.addEventListener("mousemove", function (e) {
            var 画布 = document.getElementById("tCanvas");
            var 界 = 画布.getBoundingClientRect();
            鼠标.x = Math.trunc(e.clientX - 界.left);
            鼠标.y = Math.trunc(e.clientY - 界.top);
        });
        var 启动 = 片[1];
        运行例程(例程[0], "");
        if (!已结束) 运行例程(启动, "");
    };
    // The live object a page variable shows, nothing when none does.
    function 页对象(名) {
        for (var i = 0; i < 对象表.length; ++i)
            if (对象表[i].页名 === 名) return 对象表[i];
        return null;
    }
    // Draws the objects that have a drawing, in the order of the object
    // table; a drawing may make or remove objects, so the table is read as
    // it stood.
    接口.按序画 = function (画法) {
        对象表.slice().forEach(function (o) {
            if (o.页名 && !已毁(o) && Object.prototype.hasOwnProperty.call(画法, o.页名)) 画法[o.页名]();
        });
    };
    // Argument k of the object's creation, as the object holds it now.
    接口.参数 = function (名, k) {
        var o = 页对象(名);
        if (!o) return "";
        var 值;
        // A picture as the script names it.
        if (o.种 === "精灵")
            值 = [o.图参, o.left, o.top, o.collisionChoice, o.keyColour, o.width, o.height];
        else if (o.种 === "按钮")
            值 = [o.图参, o.left, o.top, o.text, o.textColour, o.fontName, o.fontSize,
                o.collisionChoice, o.keyColour, o.width, o.height];
        else
            值 = [o.text, o.textColour, o.fontName, o.fontSize, o.left, o.top, o.collisionChoice,
                o.keyColour, o.width, o.height];
        return k >= 1 && k <= 值.length ? 值[k - 1] : "";
    };
    // The number of objects the page draws, for pages that count them.
    接口.对象数 = function () { return 对象表.length; };
    接口.求式 = 求式;
    return 接口;
})();
