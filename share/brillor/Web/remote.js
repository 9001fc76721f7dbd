// The browser side of Brillor's web remote: reads the model from /CGI/GETDATA.ASP, shows
// the page tabs and the buttons of the chosen page, and presses a button through
// /CGI/BUTTONCLICK.ASP; every answer is the model as the press left it.
(function () {
  "use strict";
  var model = null;
  var shownPage = null;
  var typeClass = ["", "multi", "auto", "timeline"];

  // The answer is a JavaScript object literal (unquoted keys), read without eval.
  function parseModel(text) {
    return Function('"use strict"; return (' + text + ");")();
  }

  function status(text) { document.getElementById("status").textContent = text; }

  function request(url) {
    return fetch(url, { cache: "no-store" })
      .then(function (r) { return r.text(); })
      .then(function (text) {
        var answer = parseModel(text);
        if (!answer.bSuccess) { status(answer.sErrorMsg || "Refused"); return; }
        model = answer;
        status("Updated " + new Date().toLocaleTimeString());
        draw();
      })
      .catch(function (e) { status("No answer: " + e); });
  }

  function draw() {
    document.getElementById("title").textContent = model.sPageTitle;
    document.title = model.sPageTitle;
    if (shownPage === null && model.aPages.length) shownPage = model.aPages[0].sID;
    var nav = document.getElementById("pages");
    nav.textContent = "";
    model.aPages.forEach(function (p) {
      var b = document.createElement("button");
      b.textContent = p.sName;
      if (p.sID === shownPage) b.className = "shown";
      b.onclick = function () { shownPage = p.sID; draw(); };
      nav.appendChild(b);
    });
    var main = document.getElementById("buttons");
    main.textContent = "";
    model.aButtons.forEach(function (btn) {
      if (btn.sPageID !== shownPage) return;
      var b = document.createElement("button");
      b.textContent = btn.sCaption;
      b.className = (btn.bIsOn ? "on " : "") + (typeClass[btn.nButtonType] || "");
      b.onclick = function () {
        request("/CGI/BUTTONCLICK.ASP?PageID=" + encodeURIComponent(btn.sPageID) +
                "&ButtonID=" + encodeURIComponent(btn.sButtonID) + "&ButtonAction=click");
      };
      main.appendChild(b);
    });
  }

  request("/CGI/GETDATA.ASP");
  setInterval(function () { request("/CGI/GETDATA.ASP"); }, 3000);
})();
