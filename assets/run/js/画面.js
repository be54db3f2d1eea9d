// Drawing of the game's objects as the game player draws them: each object
// is prepared on a work surface of its own size (its picture, or a blank of
// its width and height), its text is drawn on it unsmoothed, its key colour
// is made transparent, and it is put on the canvas in one of the player's
// four ways. Colours are the game's blue-green-red integers.
var quilWork = document.createElement("canvas");
var quilPrepared = {};
var quilPreparedCount = 0;
var quilTextShapes = {};
var quilTexts = {};
var quilTextCount = 0;

// The key filter: every pixel that is black after the key colour has been
// taken off becomes transparent, every other one opaque.
(function () {
    var ns = "http://www.w3.org/2000/svg";
    var svg = document.createElementNS(ns, "svg");
    svg.setAttribute("width", "0");
    svg.setAttribute("height", "0");
    svg.style.position = "absolute";
    var filter = document.createElementNS(ns, "filter");
    filter.setAttribute("id", "quilKeyMask");
    filter.setAttribute("color-interpolation-filters", "sRGB");
    filter.setAttribute("x", "0");
    filter.setAttribute("y", "0");
    filter.setAttribute("width", "1");
    filter.setAttribute("height", "1");
    var matrix = document.createElementNS(ns, "feColorMatrix");
    matrix.setAttribute("type", "matrix");
    matrix.setAttribute("values", "0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  1000 1000 1000 0 0");
    filter.appendChild(matrix);
    svg.appendChild(filter);
    (document.body || document.documentElement).appendChild(svg);
})();

// The ascent and descent of a font's line; browsers that do not measure
// them get the usual proportions of a Chinese face.
function quilLineOf(metrics, px) {
    var ascent = metrics.fontBoundingBoxAscent, descent = metrics.fontBoundingBoxDescent;
    if (!(ascent >= 0) || !(descent >= 0)) {
        ascent = px;
        descent = px * 0.25;
    }
    return {ascent: ascent, descent: descent};
}

// The player holds places, sizes and the rest as whole numbers.
function quilNumber(value) {
    var n = Number(value);
    return isFinite(n) ? Math.trunc(n) : 0;
}

// A colour as the page holds it: "#" and hexadecimal digits, or a number.
function quilColourValue(value) {
    var text = String(value);
    if (text.charAt(0) == "#")
        return parseInt(text.substring(1), 16) || 0;
    return quilNumber(text) | 0;
}

function quilCss(colour) {
    return "rgb(" + (colour & 255) + "," + ((colour >> 8) & 255) + "," + ((colour >> 16) & 255) + ")";
}

// The length of a text in the game's two-byte code page.
function quilByteLength(text) {
    var n = 0;
    for (var i = 0; i < text.length; ++i)
        n += text.charCodeAt(i) < 128 ? 1 : 2;
    return n;
}

function quilFamilies(name) {
    var serif = ["宋体", "新宋体", "仿宋", "楷体", "SimSun", "NSimSun", "FangSong", "KaiTi"];
    var generic = serif.indexOf(String(name)) >= 0 ? "serif" : "sans-serif";
    var named = String(name).replace(/["\\]/g, "");
    return (named ? "\"" + named + "\", " : "") + "\"WenQuanYi Micro Hei\", " + generic;
}

// How wide a full-width character and how tall a line are for one pixel
// of font size, per font name.
function quilTextShape(name) {
    var shape = quilTextShapes[name];
    if (shape)
        return shape;
    var c = quilWork.getContext("2d");
    var families = quilFamilies(name);
    c.font = "100px " + families;
    var m = c.measureText("中");
    var line = quilLineOf(m, 100);
    shape = {
        families: families,
        fullWidth: Math.max(0.5, m.width / 100),
        lineHeight: Math.max(0.5, (line.ascent + line.descent) / 100)
    };
    quilTextShapes[name] = shape;
    return shape;
}

// The pixel size of the player's font settings: the width of a half-width
// character and the height of a line, the glyphs as large as both allow.
function quilPixelSize(shape, charWidth, lineHeight) {
    var size = 12;
    var byWidth = 2 * charWidth / shape.fullWidth;
    var byHeight = lineHeight / shape.lineHeight;
    if (charWidth > 0 && lineHeight > 0)
        size = Math.min(byWidth, byHeight);
    else if (charWidth > 0)
        size = byWidth;
    else if (lineHeight > 0)
        size = byHeight;
    return Math.min(4096, Math.max(1, Math.floor(size)));
}

// One line of text drawn unsmoothed in one colour on a surface of its own,
// with the room the glyphs may take beside their advance. A pixel three eighths
// covered is a glyph's: thin strokes the browser spreads over two rows
// still show, as they do in the player's hinted, unsmoothed glyphs.
function quilTextPicture(text, font, fontSize, colour) {
    var key = text + "\n" + font + "\n" + fontSize + "\n" + colour;
    var found = quilTexts[key];
    if (found)
        return found;
    var shape = quilTextShape(font);
    var px = quilPixelSize(shape, Math.trunc(fontSize / 1.6), Math.trunc(fontSize * 1.8));
    var surface = document.createElement("canvas");
    var c = surface.getContext("2d");
    c.font = px + "px " + shape.families;
    var m = c.measureText(text);
    var line = quilLineOf(m, px);
    var height = line.ascent + line.descent;
    var margin = Math.ceil(height / 4) + 1;
    surface.width = Math.max(1, Math.ceil(m.width) + 2 * margin);
    surface.height = Math.max(1, Math.ceil(height) + 1);
    c = surface.getContext("2d");
    c.font = px + "px " + shape.families;
    c.textBaseline = "alphabetic";
    c.fillStyle = quilCss(colour);
    c.fillText(text, margin, line.ascent);
    var pixels = c.getImageData(0, 0, surface.width, surface.height);
    var d = pixels.data;
    var red = colour & 255, green = (colour >> 8) & 255, blue = (colour >> 16) & 255;
    for (var i = 0; i < d.length; i += 4) {
        var covered = d[i + 3] >= 96;
        d[i] = red;
        d[i + 1] = green;
        d[i + 2] = blue;
        d[i + 3] = covered ? 255 : 0;
    }
    c.putImageData(pixels, 0, 0);
    found = {surface: surface, margin: margin};
    if (++quilTextCount > 500) {
        quilTexts = {};
        quilTextCount = 1;
    }
    quilTexts[key] = found;
    return found;
}

function quilDrawText(c, text, font, fontSize, colour, x, y) {
    var picture = quilTextPicture(text, font, fontSize, colour);
    c.drawImage(picture.surface, x - picture.margin, y);
}

// A new surface of `w` x `h` pixels.
function quilSurface(w, h) {
    var surface = document.createElement("canvas");
    surface.width = w;
    surface.height = h;
    return surface;
}

// `source` with the pixels of the key colour made transparent.
function quilKeyed(source, key) {
    var w = source.width, h = source.height;
    var difference = quilSurface(w, h);
    var dc = difference.getContext("2d");
    dc.drawImage(source, 0, 0);
    dc.globalCompositeOperation = "difference";
    dc.fillStyle = quilCss(key);
    dc.fillRect(0, 0, w, h);
    var mask = quilSurface(w, h);
    var mc = mask.getContext("2d");
    mc.filter = "url(#quilKeyMask)";
    mc.drawImage(difference, 0, 0);
    var keyed = quilSurface(w, h);
    var kc = keyed.getContext("2d");
    kc.drawImage(source, 0, 0);
    kc.globalCompositeOperation = "destination-in";
    kc.drawImage(mask, 0, 0);
    return keyed;
}

// The object as the work surface holds it before it is put on the canvas:
// kept while the picture, the text and the key stay the same.
function quilPrepare(picture, text, colour, font, fontSize, w, h, key) {
    var width, height, name;
    if (picture) {
        if (!picture.complete || !(picture.naturalWidth > 0))
            return null;
        width = picture.naturalWidth;
        height = picture.naturalHeight;
        name = picture.src;
    } else {
        if (!(w > 0 && h > 0) || w * h > 16000000)
            return null;
        width = w;
        height = h;
        name = "";
    }
    var signature = name + "\n" + width + "\n" + height + "\n" + text + "\n" + colour + "\n" + font +
                    "\n" + fontSize + "\n" + key;
    var found = quilPrepared[signature];
    if (found)
        return found;
    var work = quilSurface(width, height);
    var c = work.getContext("2d");
    if (picture)
        c.drawImage(picture, 0, 0);
    if (text !== "") {
        var x = 0, y = 0;
        if (picture) {
            x = Math.trunc(width / 2 - quilByteLength(text) * fontSize / 3.6);
            y = Math.trunc(height / 2 - fontSize * 1.8 / 2);
        }
        quilDrawText(c, text, font, fontSize, colour, x, y);
    }
    found = key == 0 || key == 0xFF000000 ? work : quilKeyed(work, key);
    if (++quilPreparedCount > 300) {
        quilPrepared = {};
        quilPreparedCount = 1;
    }
    quilPrepared[signature] = found;
    return found;
}

// Puts one object on the canvas as the player does. `picture` is an image
// (sprites, buttons) or null (texts and edit boxes); `rotation` in degrees;
// `turnWidth` the width the object had when it was turned (its width when
// not given).
function quilDrawObject(picture, text, colour, font, fontSize, x, y, w, h, key, transparency, rotation,
                        turnWidth) {
    // A text object whose text was empty is held as a picture by the page.
    text = typeof text == "string" || typeof text == "number" ? String(text) : "";
    fontSize = quilNumber(fontSize);
    colour = quilColourValue(colour);
    x = quilNumber(x);
    y = quilNumber(y);
    w = quilNumber(w);
    h = quilNumber(h);
    key = quilNumber(key) >>> 0;
    transparency = quilNumber(transparency);
    rotation = quilNumber(rotation);
    var work = quilPrepare(picture, text, colour, font, fontSize, w, h, key);
    if (!work)
        return;
    context.save();
    context.imageSmoothingEnabled = false;
    if (key == 0xFF000000) {
        // Stretched and opaque: what is empty on the work surface is black.
        if (w != 0 && h != 0) {
            context.fillStyle = "black";
            context.fillRect(x, y, w, h);
            context.drawImage(work, x, y, w, h);
        }
    } else if (rotation != 0) {
        // Turned about its left and top, which the turn's set-up moved to
        // its centre, scaled by its width at the turn over its picture's,
        // whatever its height (6.295, not two pi, per turn).
        var scale = picture ? (turnWidth === undefined ? w : quilNumber(turnWidth)) / work.width : 1;
        if (scale != 0 && isFinite(scale)) {
            context.translate(x, y);
            context.rotate(rotation * 6.295 / 360);
            context.scale(scale, scale);
            context.drawImage(work, -work.width / 2, -work.height / 2);
        }
    } else if (transparency == 0 || transparency == 255) {
        if (!picture && text !== "")
            context.drawImage(work, x, y);
        else if (w != 0 && h != 0)
            context.drawImage(work, x, y, w, h);
    } else if (transparency <= 255) {
        context.globalAlpha = transparency < 0 ? 1 : (255 - transparency) / 255;
        context.drawImage(work, x, y);
    }
    context.restore();
}
